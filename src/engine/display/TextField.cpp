/*
 * Lays out and draws a text box, keeping both results in one Cache. Setters that change something
 * go through changed(), which raises contentRev_ and so outdates the lines and the picture
 * together. layout() breaks and measures the text in design units, while drawContent paints those
 * same lines with a face sized for the screen. A change of scale can therefore cost a new picture
 * but leaves the line breaks alone.
 */
#include "engine/display/TextField.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Console.hpp"
#include "engine/render/RasterScale.hpp"
#include "engine/render/RenderContext.hpp"
#include "engine/text/TextEngine.hpp"
#include "engine/text/TextLayout.hpp"

namespace engine {

namespace {
constexpr double kGutter = 2;

// Returns null when there is no text engine, and says so once per run rather than at each draw;
// callers then go on without text. The size is rounded to whole pixels and is at least 1: 12 at
// scale 1.5 asks for 18.
std::shared_ptr<FontFace> faceFor(const TextFormat& f, double pixelScale) {
    TextEngine* te = TextEngine::global();
    if (!te) {
        static bool told = false;
        if (!told) console::write("TextField: no text engine, text is not drawn");
        told = true;
        return nullptr;
    }
    int px = std::max(1, static_cast<int>(std::lround(f.size * pixelScale)));
    return te->face({f.font, px, f.bold, f.italic});
}

std::uint32_t opaque(std::uint32_t rgb) { return 0xff000000u | (rgb & 0xffffff); }
}  // namespace

struct TextField::Cache {
    // Both revisions start at 0 and contentRev_ at 1, so the first use builds the layout and the
    // picture.
    std::uint64_t layoutRev = 0;
    std::vector<TextLine> lines;
    double lineHeight = 0, textW = 0, textH = 0;

    std::uint64_t rasterRev = 0;
    // The scales the raster was made for, needed to stretch it when it is drawn at another one.
    double sx = 0, sy = 0;
    RasterScale scale;
    std::shared_ptr<BitmapData> raster;
};

TextField::TextField() : cache_(std::make_shared<Cache>()) { setTouchable(true); }

std::shared_ptr<TextField> TextField::create() { return std::make_shared<TextField>(); }

void TextField::changed() {
    ++contentRev_;
    markDirty();
}

void TextField::setText(std::string utf8) {
    // Setting an equal value returns early here and in the other setters, which keeps the cached
    // layout and picture.
    if (utf8 == text_) return;
    text_ = std::move(utf8);
    changed();
}
void TextField::setFormat(const TextFormat& f) {
    if (f == format_) return;
    format_ = f;
    changed();
}
void TextField::setWordWrap(bool v) {
    if (v == wordWrap_) return;
    wordWrap_ = v;
    changed();
}
void TextField::setMultiline(bool v) {
    if (v == multiline_) return;
    multiline_ = v;
    changed();
}
void TextField::setShadow(std::optional<TextShadow> s) {
    if (s == shadow_) return;
    shadow_ = s;
    changed();
}
void TextField::setBackground(std::optional<std::uint32_t> rgb) {
    if (rgb == background_) return;
    background_ = rgb;
    changed();
}
void TextField::setBorder(std::optional<std::uint32_t> rgb) {
    if (rgb == border_) return;
    border_ = rgb;
    changed();
}

void TextField::setBoxSize(double w, double h) {
    // NaN or infinity keeps the present side, and a negative side becomes 0.
    w = std::isfinite(w) ? std::max(0.0, w) : boxW_;
    h = std::isfinite(h) ? std::max(0.0, h) : boxH_;
    if (w == boxW_ && h == boxH_) return;
    boxW_ = w;
    boxH_ = h;
    changed();
}

double TextField::width() const { return boxW_ * std::abs(scaleX()); }
double TextField::height() const { return boxH_ * std::abs(scaleY()); }
// Changes the box and leaves the scale alone: at scaleX 2, a width of 300 makes the box 150. At
// scale 0 no box could give the width, so the value is taken as the box itself.
void TextField::setWidth(double w) { setBoxSize(scaleX() != 0 ? w / std::abs(scaleX()) : w, boxH_); }
void TextField::setHeight(double h) { setBoxSize(boxW_, scaleY() != 0 ? h / std::abs(scaleY()) : h); }

const TextField::Cache& TextField::layout() const {
    Cache& c = *cache_;
    if (c.layoutRev == contentRev_) return c;
    c.layoutRev = contentRev_;
    c.lines.clear();
    c.textW = c.textH = c.lineHeight = 0;
    auto face = faceFor(format_, 1.0);
    if (face) {
        c.lineHeight = face->lineHeight();
        // 0 stands for no wrapping, so a very narrow box is held at 1 to keep wrapping on.
        double maxW = wordWrap_ ? std::max(1.0, boxW_ - 2 * kGutter) : 0;
        c.lines = layoutLines(text_, [&](std::string_view s) { return static_cast<double>(face->measure(s)); }, maxW);
        for (const auto& l : c.lines) c.textW = std::max(c.textW, l.width);
        // Leading counts only between lines: three lines of 14 with leading 2 make 42 + 4 = 46.
        if (!c.lines.empty())
            c.textH = c.lines.size() * c.lineHeight + (c.lines.size() - 1) * format_.leading;
    }
    return c;
}

double TextField::textWidth() const { return layout().textW; }
double TextField::textHeight() const { return layout().textH; }
int TextField::numLines() const { return static_cast<int>(layout().lines.size()); }

Rect TextField::contentBounds() const { return {0, 0, boxW_, boxH_}; }

void TextField::drawContent(RenderContext& ctx, const Transform& toPixels, double alpha) const {
    double sx = std::abs(toPixels.sx), sy = std::abs(toPixels.sy);
    int w = static_cast<int>(std::ceil(boxW_ * sx)), h = static_cast<int>(std::ceil(boxH_ * sy));
    // A box with no area or with more than 4096 x 4096 pixels is not drawn at all. The product is
    // taken in double because it could overflow an int.
    if (w <= 0 || h <= 0 || static_cast<double>(w) * h > 4096.0 * 4096.0) return;
    // lay and c are the same object; layout() has to run first so that the lines match
    // contentRev_.
    const Cache& lay = layout();
    Cache& c = *cache_;
    if (!c.raster || c.rasterRev != contentRev_ || c.scale.stale(c.sx, c.sy, sx, sy)) {
        auto pic = BitmapData::create(w, h, background_ ? opaque(*background_) : 0);
        pic->mutablePixels();
        // Glyphs are sized by the vertical scale; the horizontal scale affects only the box and
        // the positions.
        auto face = lay.lines.empty() ? nullptr : faceFor(format_, sy);
        if (face) {
            double inner = (boxW_ - 2 * kGutter) * sx;
            double step = face->lineHeight() + format_.leading * sy;
            auto drawLines = [&](double dx, double dy, std::uint32_t rgb, double a) {
                for (std::size_t i = 0; i < lay.lines.size(); ++i) {
                    const std::string& t = lay.lines[i].text;
                    // Measured again with the screen-sized face, as the layout widths are in
                    // design units. With inner 192 and a line of 92, centring adds 50.
                    double lw = face->measure(t), x = kGutter * sx;
                    if (format_.align == TextAlign::Center) x += (inner - lw) / 2;
                    else if (format_.align == TextAlign::Right) x += inner - lw;
                    double y = kGutter * sy + i * step;
                    face->draw(t, *pic, static_cast<int>(std::lround(x + dx)), static_cast<int>(std::lround(y + dy)), rgb, a);
                }
            };
            if (shadow_) {
                // Splits the distance evenly over both axes at 45 degrees: 4 gives about 2.83
                // right and down.
                double d = shadow_->distance * std::sqrt(0.5);
                drawLines(d * sx, d * sy, shadow_->color, shadow_->alpha);
            }
            drawLines(0, 0, format_.color, 1.0);
        }
        // Drawn after the text, so it covers glyphs that reach the edge. It is one design unit
        // thick, rounded, and at least one pixel.
        if (border_) {
            int t = std::max(1, static_cast<int>(std::lround(sy)));
            std::uint32_t b = opaque(*border_);
            std::uint32_t* px = pic->mutablePixels();
            for (int y = 0; y < h; ++y) {
                std::uint32_t* row = px + static_cast<std::size_t>(y) * w;
                if (y < t || y >= h - t) {
                    std::fill(row, row + w, b);
                } else {
                    // The limits keep both fills within the row when the box is narrower than the
                    // border.
                    std::fill(row, row + std::min(t, w), b);
                    std::fill(row + std::max(0, w - t), row + w, b);
                }
            }
        }
        c.raster = std::move(pic);
        c.rasterRev = contentRev_;
        c.sx = sx;
        c.sy = sy;
    }
    // A picture made at another scale (while a scale tween runs) is stretched to the box.
    double rw = c.raster->width(), rh = c.raster->height();
    double dw = rw * sx / c.sx, dh = rh * sy / c.sy;
    Point at = toPixels.apply(Point{0, 0});
    // With a negative scale the origin lands on the far edge, so the box is moved back by its
    // size: x 300 with width 100 starts at 200. The size stays positive, so the text is not
    // mirrored.
    if (toPixels.sx < 0) at.x -= dw;
    if (toPixels.sy < 0) at.y -= dh;
    ctx.drawBitmap(c.raster, {0, 0, rw, rh}, {std::round(at.x), std::round(at.y), dw, dh}, alpha, true);
}

}  // namespace engine
