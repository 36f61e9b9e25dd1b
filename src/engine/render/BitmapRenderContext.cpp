/*
 * Draws by visiting target pixels one at a time: each rectangle is cut to the clip, turned into a
 * pixel range and blended into the target. Clips form a stack whose top is the effective one.
 * renderNode lends a temporary context to a Renderer, so a node is drawn by the same tree walk as
 * on screen.
 */
#include "engine/render/BitmapRenderContext.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.hpp"

namespace engine {

namespace {
// Pixels whose centres lie inside `r`, as a half-open integer range.
struct Span {
    int x0, y0, x1, y1;
};
Span pixelsOf(const Rect& r) {
    return {static_cast<int>(std::ceil(r.x - 0.5)), static_cast<int>(std::ceil(r.y - 0.5)),
            static_cast<int>(std::ceil(r.right() - 0.5)), static_cast<int>(std::ceil(r.bottom() - 0.5))};
}
}  // namespace

BitmapRenderContext::BitmapRenderContext(BitmapData::Ptr target) : target_(std::move(target)) {}

int BitmapRenderContext::targetWidth() const { return target_ ? target_->width() : 0; }
int BitmapRenderContext::targetHeight() const { return target_ ? target_->height() : 0; }

Rect BitmapRenderContext::clip() const {
    Rect whole{0, 0, static_cast<double>(targetWidth()), static_cast<double>(targetHeight())};
    return clips_.empty() ? whole : clips_.back();
}

void BitmapRenderContext::clear(std::uint32_t rgb) {
    if (target_) target_->fill(0xff000000u | (rgb & 0xffffff));
}

void BitmapRenderContext::fillRect(const Rect& px, std::uint32_t rgb, double alpha) {
    if (!target_ || alpha <= 0) return;
    Span s = pixelsOf(px.intersected(clip()));
    if (s.x1 <= s.x0 || s.y1 <= s.y0) return;
    target_->mutablePixels();
    std::uint32_t argb = 0xff000000u | (rgb & 0xffffff);
    for (int y = s.y0; y < s.y1; ++y)
        for (int x = s.x0; x < s.x1; ++x) target_->blendPixel(x, y, argb, alpha);
}

void BitmapRenderContext::drawBitmap(const std::shared_ptr<const BitmapData>& bmp, const Rect& src, const Rect& dst,
                                     double alpha, bool smooth) {
    if (!target_ || !bmp || alpha <= 0 || dst.w == 0 || dst.h == 0) return;
    Rect d = dst.intersected(clip());
    Span s = pixelsOf(d);
    if (s.x1 <= s.x0 || s.y1 <= s.y0) return;
    // Source pixels per target pixel, taken from the whole `dst` and not the clipped `d`, so that
    // clipping cuts the picture instead of squeezing it.
    const double kx = src.w / dst.w, ky = src.h / dst.h;
    target_->mutablePixels();
    for (int y = s.y0; y < s.y1; ++y) {
        // Samples at the pixel's centre: with src.y and dst.y 0 and ky 0.5, row 3 reads v = 3.5 *
        // 0.5 = 1.75.
        double v = src.y + (y + 0.5 - dst.y) * ky;
        for (int x = s.x0; x < s.x1; ++x) {
            double u = src.x + (x + 0.5 - dst.x) * kx;
            std::uint32_t p = bmp->sample(u, v, smooth);
            if (p >> 24) target_->blendPixel(x, y, p, alpha);
        }
    }
}

// Stores the intersection, so a nested clip cannot widen the outer one and a pop restores it
// exactly.
void BitmapRenderContext::pushClip(const Rect& px) { clips_.push_back(px.intersected(clip())); }

void BitmapRenderContext::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

BitmapData::Ptr BitmapRenderContext::renderNode(const Node& node, const Transform& toPixels, int w, int h) {
    auto out = BitmapData::create(std::max(w, 0), std::max(h, 0), 0x00000000);
    if (w <= 0 || h <= 0) return out;
    BitmapRenderContext ctx(out);
    Renderer renderer(ctx);
    // The renderer applies the node's own transform; undo it in the parent mapping so that
    // `toPixels` alone decides where the node lands.
    Transform local = node.localTransform();
    // A zero scale cannot be divided out, and the renderer would draw nothing for it anyway.
    if (local.sx == 0 || local.sy == 0) return out;
    // For toPixels.sx 4 and tx 0 with local.sx 2 and tx 10, the parent gets sx 2 and tx -20; the
    // node's x 0 then lands at 10 * 2 - 20 = 0.
    Transform parent{toPixels.sx / local.sx, toPixels.sy / local.sy, toPixels.tx - toPixels.sx / local.sx * local.tx,
                     toPixels.ty - toPixels.sy / local.sy * local.ty};
    renderer.renderNode(node, parent, 1.0);
    return out;
}

}  // namespace engine
