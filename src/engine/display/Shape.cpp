/*
 * Records drawing calls as a list of commands and turns that list into bounds, hit tests and
 * pixels. Pen calls gather points in an open path, which becomes a polygon command with the fill
 * and line in force when it is flushed; commands() shows a styled open path before that happens.
 * Geometry changes raise a revision number and invalidate the owning node. When drawn, a list of
 * plain filled rectangles goes straight to the context, while other drawings are rasterized into a
 * bitmap that is reused until the revision moves or its scale goes stale.
 */
#include "engine/display/Shape.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/RasterScale.hpp"
#include "engine/render/Rasterizer.hpp"
#include "engine/render/RenderContext.hpp"

namespace engine {

// --- Graphics

void Graphics::changed() {
    // drawContent compares this number with the one stored in its raster, so a change that skips
    // it leaves the old picture on screen.
    ++revision_;
    if (owner_) owner_->invalidate();
}

void Graphics::clear() {
    commands_.clear();
    path_.clear();
    fill_.reset();
    line_.reset();
    changed();
}

// The open path is flushed first so that it keeps the fill it was drawn under. No changed() is
// needed: commands() already included that path, so the visible list stays the same. Bits above
// the low 24 of rgb are dropped and alpha is clamped, so 1.5 becomes 1.
void Graphics::beginFill(std::uint32_t rgb, double alpha) {
    flushPath();
    fill_ = Fill{Color{rgb & 0xffffff, std::clamp(alpha, 0.0, 1.0)}, true, nullptr, {}, true};
}

void Graphics::beginBitmapFill(BitmapData::Ptr bmp, Transform matrix, bool smooth) {
    flushPath();
    fill_ = Fill{Color{}, true, std::move(bmp), matrix, smooth};
}

void Graphics::endFill() {
    flushPath();
    fill_.reset();
}

void Graphics::lineStyle(double thickness, std::uint32_t rgb, double alpha) {
    // A new style starts a new stroke at the current point.
    std::optional<Point> at;
    // Read before flushPath(), which empties the path.
    if (!path_.empty()) at = path_.back();
    flushPath();
    if (at) path_.push_back(*at);
    // Zero, negative, NaN and infinite thickness end up in the else branch and switch the line
    // off.
    if (thickness > 0 && std::isfinite(thickness))
        line_ = Line{thickness, Color{rgb & 0xffffff, std::clamp(alpha, 0.0, 1.0)}};
    else
        line_.reset();
}

// Starting a new contour closes off the previous one as its own command, so two contours under the
// same fill are filled separately and do not cut holes in each other.
void Graphics::moveTo(double x, double y) {
    flushPath();
    path_.push_back({x, y});
    changed();
}

// With no current point the pen starts at 0,0. That is also the case after a fill change or a
// drawRect, since both empty the path.
void Graphics::lineTo(double x, double y) {
    if (path_.empty()) path_.push_back({0, 0});
    path_.push_back({x, y});
    changed();
}

Graphics::PolyCmd Graphics::pathCommand() const {
    PolyCmd p;
    p.points = path_;
    p.fill = fill_;
    p.line = line_;
    // A path counts as closed when it returns to its start: (0,0), (10,0), (10,10), (0,0) does,
    // while the first three points alone are stroked with two sides, though still filled as a
    // triangle.
    p.closed = path_.size() > 2 && path_.front() == path_.back();
    return p;
}

// Takes the fill and line as they are now, so callers must flush before changing either. A lone
// point, or a path with neither fill nor line, is dropped.
void Graphics::flushPath() {
    if (path_.size() >= 2 && (fill_ || line_)) commands_.emplace_back(pathCommand());
    path_.clear();
}

// Rectangles and circles hold a plain Fill rather than an optional one, so "no fill" is expressed
// as a disabled Fill.
static Graphics::Fill currentFill(const std::optional<Graphics::Fill>& f) {
    if (f) return *f;
    Graphics::Fill none;
    none.enabled = false;
    return none;
}

void Graphics::drawRect(double x, double y, double w, double h) {
    flushPath();
    commands_.emplace_back(RectCmd{{x, y, w, h}, 0, 0, currentFill(fill_), line_});
    changed();
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH) {
    flushPath();
    // A negative height means "same as the width", which is what the default argument relies on.
    if (ellipseH < 0) ellipseH = ellipseW;
    commands_.emplace_back(RectCmd{{x, y, w, h}, ellipseW, ellipseH, currentFill(fill_), line_});
    changed();
}

void Graphics::drawCircle(double x, double y, double radius) {
    flushPath();
    commands_.emplace_back(CircleCmd{{x, y}, std::abs(radius), currentFill(fill_), line_});
    changed();
}

// The test mirrors flushPath(), so readers see what a flush would store without the path being
// ended. With an open path the list is copied on each call and view_ is overwritten, so references
// to single commands must not be kept across calls.
const std::vector<Graphics::Command>& Graphics::commands() const {
    if (path_.size() < 2 || !(fill_ || line_)) return commands_;
    view_ = commands_;
    view_.emplace_back(pathCommand());
    return view_;
}

namespace {
// Moves the origin to the top-left when a size is negative: x 10 with w -4 becomes x 6 with w 4.
Rect normalized(Rect r) {
    if (r.w < 0) { r.x += r.w; r.w = -r.w; }
    if (r.h < 0) { r.y += r.h; r.h = -r.h; }
    return r;
}

Rect inflate(Rect r, double d) { return {r.x - d, r.y - d, r.w + 2 * d, r.h + 2 * d}; }

Rect pointsBounds(const std::vector<Point>& pts) {
    if (pts.empty()) return {};
    double l = pts[0].x, t = pts[0].y, r = l, b = t;
    for (const auto& p : pts) {
        l = std::min(l, p.x); r = std::max(r, p.x);
        t = std::min(t, p.y); b = std::max(b, p.y);
    }
    return {l, t, r - l, b - t};
}

// Union that keeps zero-width/height extents (a vertical line still has bounds).
Rect unite(const std::optional<Rect>& acc, const Rect& r) {
    // The first rectangle is taken as it is; starting from an empty Rect instead would pull the
    // origin into the union.
    if (!acc) return r;
    double l = std::min(acc->x, r.x), t = std::min(acc->y, r.y);
    return {l, t, std::max(acc->right(), r.right()) - l, std::max(acc->bottom(), r.bottom()) - t};
}

// Strokes are centred on the outline, so a thickness of 4 reaches 2 beyond it.
double halfLine(const std::optional<Graphics::Line>& l) { return l ? l->thickness / 2 : 0; }

// Projects p onto the segment and clamps to its ends. For a segment from (0,0) to (10,0), point
// (13,4) clamps to t = 1 and gives 5. A segment of zero length is treated as a point.
double distToSegment(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Even-odd test: counts edges crossed to the right of p, with j starting at the last point so that
// an open path is closed implicitly. Comparing both ends with the same > counts a shared corner
// once and skips horizontal edges, which would otherwise divide by zero.
bool insidePolygon(Point p, const std::vector<Point>& pts) {
    bool in = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Point &a = pts[i], &b = pts[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}
}  // namespace

Rect Graphics::bounds() const {
    std::optional<Rect> acc;
    for (const auto& c : commands()) {
        if (auto* r = std::get_if<Graphics::RectCmd>(&c)) acc = unite(acc, inflate(normalized(r->r), halfLine(r->line)));
        else if (auto* ci = std::get_if<Graphics::CircleCmd>(&c))
            acc = unite(acc, inflate({ci->c.x - ci->radius, ci->c.y - ci->radius, 2 * ci->radius, 2 * ci->radius},
                                     halfLine(ci->line)));
        else if (auto* p = std::get_if<Graphics::PolyCmd>(&c))
            acc = unite(acc, inflate(pointsBounds(p->points), halfLine(p->line)));
    }
    return acc.value_or(Rect{});
}

// --- Shape

struct Shape::Raster {
    std::uint64_t revision = 0;
    // Scale asked for when the picture was made, before reduce is applied.
    double sx = 0, sy = 0;
    Rect local;                       // the part of own space the picture covers
    double reduce = 1;                // < 1 when the picture was made smaller than the pixels it covers
    RasterScale scale;
    std::shared_ptr<BitmapData> pixels;
};

// A raw back pointer, valid as long as the Graphics stays inside this Shape.
Shape::Shape() { graphics_.owner_ = this; }

std::shared_ptr<Shape> Shape::create() { return std::make_shared<Shape>(); }

Graphics& Shape::graphics() {
    // Marks the node on access, before it is known whether the caller changes something; code that
    // just reads should use the const overload.
    markDirty();
    return graphics_;
}

Rect Shape::contentBounds() const { return graphics_.bounds(); }

bool Shape::hitTestContent(Point p) const {
    for (const auto& c : graphics_.commands()) {
        if (auto* r = std::get_if<Graphics::RectCmd>(&c)) {
            Rect rr = normalized(r->r);
            // Alpha is not looked at, and neither are the ellipse sizes, so the cut corners of a
            // rounded rectangle count as hits.
            if (r->fill.enabled && rr.contains(p)) return true;
            // The stroke is the band between the rectangle grown and shrunk by half the thickness.
            if (r->line && inflate(rr, r->line->thickness / 2).contains(p) &&
                !inflate(rr, -r->line->thickness / 2).contains(p))
                return true;
        } else if (auto* ci = std::get_if<Graphics::CircleCmd>(&c)) {
            double d = std::hypot(p.x - ci->c.x, p.y - ci->c.y);
            if (ci->fill.enabled && d <= ci->radius) return true;
            if (ci->line && std::abs(d - ci->radius) <= ci->line->thickness / 2) return true;
        } else if (auto* pc = std::get_if<Graphics::PolyCmd>(&c)) {
            if (pc->points.empty()) continue;
            if (pc->fill && pc->fill->enabled && insidePolygon(p, pc->points)) return true;
            if (pc->line) {
                // A closed path already repeats its first point, so the extra wrapping segment has
                // zero length, which distToSegment accepts. The empty check above keeps n - 1 from
                // wrapping round.
                std::size_t n = pc->points.size(), segs = pc->closed ? n : n - 1;
                for (std::size_t i = 0; i < segs; ++i)
                    if (distToSegment(p, pc->points[i], pc->points[(i + 1) % n]) <= pc->line->thickness / 2) return true;
            }
        }
    }
    return false;
}

namespace {
// True for an empty list too, so callers test for that first. A single other command sends the
// whole drawing through the raster, which keeps the drawing order intact.
bool onlyPlainRects(const std::vector<Graphics::Command>& cmds) {
    for (const auto& c : cmds) {
        auto* r = std::get_if<Graphics::RectCmd>(&c);
        if (!r || r->line || r->ellipseW > 0 || r->ellipseH > 0 || (r->fill.enabled && r->fill.bitmap)) return false;
    }
    return true;
}

void paint(BitmapData& dst, const std::vector<float>& cov, const Graphics::Fill& fill, const Transform& toPx) {
    if (!fill.enabled) return;
    if (!fill.bitmap) {
        if (fill.color.alpha > 0) raster::fillColor(dst, cov, fill.color.rgb, fill.color.alpha);
        return;
    }
    // Picture fill, not repeated: outside the picture nothing is drawn.
    const BitmapData& pic = *fill.bitmap;
    Transform m = fill.matrix;
    // Inverts the matrix by hand, with 0 in place of a division by zero. For scale 2 and offset 10
    // the inverse is 0.5 and -5, so shape x 14 lands on picture x 2.
    Transform shapeToPic{m.sx != 0 ? 1 / m.sx : 0, m.sy != 0 ? 1 / m.sy : 0, 0, 0};
    shapeToPic.tx = -m.tx * shapeToPic.sx;
    shapeToPic.ty = -m.ty * shapeToPic.sy;
    bool smooth = fill.smooth;
    raster::fillWith(dst, cov, [&](double px, double py) -> std::uint32_t {
        Point s = toPx.applyInverse(Point{px, py});
        Point q = shapeToPic.apply(s);
        if (q.x < 0 || q.y < 0 || q.x >= pic.width() || q.y >= pic.height()) return 0;
        return pic.sample(q.x, q.y, smooth);
    }, 1.0);
}

void stroke(BitmapData& dst, const std::vector<Point>& pts, bool closed, const Graphics::Line& line, double scale) {
    if (line.color.alpha <= 0) return;
    // Points are already in pixels but thickness is in shape units, hence the scale. Thinner lines
    // are widened to one pixel so they do not fade out.
    double t = std::max(1.0, line.thickness * scale);
    auto cov = raster::coverage(raster::strokeContours(pts, closed, t), dst.width(), dst.height(), raster::FillRule::NonZero);
    raster::fillColor(dst, cov, line.color.rgb, line.color.alpha);
}

std::vector<Point> apply(const Transform& t, const std::vector<Point>& pts) {
    std::vector<Point> out;
    out.reserve(pts.size());
    for (const auto& p : pts) out.push_back(t.apply(p));
    return out;
}

void rasterize(BitmapData& dst, const std::vector<Graphics::Command>& cmds, const Transform& toPx) {
    using raster::FillRule;
    int w = dst.width(), h = dst.height();
    // A stroke has one width, so uneven scales are averaged: 2 and 4 give 3.
    double lineScale = (std::abs(toPx.sx) + std::abs(toPx.sy)) / 2;
    double radiusScale = std::max(std::abs(toPx.sx), std::abs(toPx.sy));
    for (const auto& c : cmds) {
        if (auto* r = std::get_if<Graphics::RectCmd>(&c)) {
            Rect pr = toPx.apply(normalized(r->r));
            double rx = r->ellipseW / 2 * std::abs(toPx.sx), ry = r->ellipseH / 2 * std::abs(toPx.sy);
            raster::Contour outline = (rx > 0 && ry > 0) ? raster::roundRectContour(pr, rx, ry, std::max(rx, ry))
                                                         : raster::rectContour(pr);
            paint(dst, raster::coverage({outline}, w, h, FillRule::NonZero), r->fill, toPx);
            if (r->line) {
                // Repeats the first point, the form closed polygons have from pathCommand(). The
                // stroke comes after the fill so that its inner half lies on top.
                outline.push_back(outline.front());
                stroke(dst, outline, true, *r->line, lineScale);
            }
        } else if (auto* ci = std::get_if<Graphics::CircleCmd>(&c)) {
            Point pc = toPx.apply(ci->c);
            double rx = ci->radius * std::abs(toPx.sx), ry = ci->radius * std::abs(toPx.sy);
            raster::Contour outline = raster::ellipseContour(pc, rx, ry, ci->radius * radiusScale);
            paint(dst, raster::coverage({outline}, w, h, FillRule::NonZero), ci->fill, toPx);
            if (ci->line) {
                outline.push_back(outline.front());
                stroke(dst, outline, true, *ci->line, lineScale);
            }
        } else if (auto* p = std::get_if<Graphics::PolyCmd>(&c)) {
            std::vector<Point> pts = apply(toPx, p->points);
            // Even-odd matches insidePolygon, so hits and pixels agree on self-crossing shapes.
            if (p->fill && pts.size() >= 3)
                paint(dst, raster::coverage({pts}, w, h, FillRule::EvenOdd), *p->fill, toPx);
            if (p->line) stroke(dst, pts, p->closed, *p->line, lineScale);
        }
    }
}
}  // namespace

// Returns one rectangle rather than a union, because a union could span gaps that show what lies
// below. Later translucent rectangles on top do not make it less opaque.
Rect Shape::opaqueContentBounds() const {
    // The largest plain rectangle filled without transparency, when the drawing is only those.
    const auto& cmds = graphics_.commands();
    if (cmds.empty() || !onlyPlainRects(cmds)) return {};
    Rect best;
    for (const auto& c : cmds) {
        const auto& r = std::get<Graphics::RectCmd>(c);
        Rect rr = normalized(r.r);
        if (r.fill.enabled && r.fill.color.alpha >= 1 && rr.w * rr.h > best.w * best.h) best = rr;
    }
    return best;
}

void Shape::drawContent(RenderContext& ctx, const Transform& toPixels, double alpha) const {
    const auto& cmds = graphics_.commands();
    if (cmds.empty()) return;
    // Plain rectangles are cheapest drawn directly.
    if (onlyPlainRects(cmds)) {
        for (const auto& c : cmds) {
            const auto& r = std::get<Graphics::RectCmd>(c);
            if (r.fill.enabled && r.fill.color.alpha > 0)
                ctx.fillRect(toPixels.apply(normalized(r.r)), r.fill.color.rgb, r.fill.color.alpha * alpha);
        }
        return;
    }
    double sx = std::abs(toPixels.sx), sy = std::abs(toPixels.sy);
    if (sx <= 0 || sy <= 0) return;
    // Node alpha is applied when the bitmap is drawn and is not part of this test, so a fade
    // reuses the picture.
    if (!raster_ || raster_->revision != graphics_.revision() || raster_->scale.stale(raster_->sx, raster_->sy, sx, sy)) {
        Rect b = graphics_.bounds();
        b = inflate(b, 1 / std::min(sx, sy));  // room for the anti-aliased edge
        // Keep a huge shape's picture bounded; it is then drawn slightly soft.
        double rs = 1;
        double area = b.w * sx * b.h * sy;
        // Square root because the factor shrinks both sides: 8192 by 8192 pixels gives 0.5, hence
        // 4096 by 4096.
        if (area > 4096.0 * 4096.0) rs = std::sqrt(4096.0 * 4096.0 / area);
        int w = std::max(1, static_cast<int>(std::ceil(b.w * sx * rs)));
        int h = std::max(1, static_cast<int>(std::ceil(b.h * sy * rs)));
        auto pixels = BitmapData::create(w, h);
        // Puts the top-left corner of b at pixel 0,0.
        Transform toRaster{sx * rs, sy * rs, -b.x * sx * rs, -b.y * sy * rs};
        rasterize(*pixels, cmds, toRaster);
        // The scale state is handed on to the new raster instead of starting afresh with each
        // rebuild.
        RasterScale keep = raster_ ? raster_->scale : RasterScale{};
        raster_ = std::make_shared<Raster>(Raster{graphics_.revision(), sx, sy, b, rs, keep, std::move(pixels)});
    }
    const Rect& b = raster_->local;
    Rect dst = toPixels.apply(b);
    // The size comes from the bitmap, not from dst, because its sides were rounded up; at the
    // scale it was made for, unreduced, it is drawn one to one from a whole pixel. A 100 pixel
    // wide picture made at scale 2 is drawn 150 wide at scale 3, and one with reduce 0.5 is
    // doubled back.
    ctx.drawBitmap(raster_->pixels, {0, 0, static_cast<double>(raster_->pixels->width()),
                                     static_cast<double>(raster_->pixels->height())},
                   {std::round(dst.x), std::round(dst.y),
                    raster_->pixels->width() * (sx / raster_->sx) / raster_->reduce,
                    raster_->pixels->height() * (sy / raster_->sy) / raster_->reduce},
                   alpha, true);
}

}  // namespace engine
