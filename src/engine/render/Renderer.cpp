#include "engine/render/Renderer.hpp"

#include <cmath>

namespace engine {

void Renderer::renderStage(const Stage& stage) {
    ++frame_;
    ctx_.clear(stage.background());
    if (stage.visible()) {
        // Only the part of the canvas that the fit shows is drawn: the bars beside it keep the
        // background, whatever reaches past the canvas's edges.
        const CanvasFit fit = stage.fit();
        ctx_.pushClip(fit.picture);
        for (const auto& c : stage.children()) renderNode(*c, fit.toScreen, stage.alpha());
        ctx_.popClip();
    }
    // Forget layers of nodes that are gone or were not drawn for a while.
    for (auto it = layers_.begin(); it != layers_.end();) {
        if (it->second.node.expired() || frame_ - it->second.lastFrame > 120)
            it = layers_.erase(it);
        else
            ++it;
    }
    ctx_.endFrame();
}

void Renderer::renderNode(const Node& node, const Transform& parentToPixels, double parentAlpha) {
    if (!node.visible()) return;
    double alpha = parentAlpha * node.alpha();
    if (alpha <= 0.002) return;
    Transform toPx = parentToPixels.compose(node.localTransform());
    if (toPx.sx == 0 || toPx.sy == 0) return;
    if (node.cacheAsBitmap() && drawCached(node, toPx, alpha)) return;
    drawTree(node, toPx, alpha);
}

void Renderer::drawTree(const Node& node, const Transform& toPx, double alpha) {
    const auto& mask = node.mask();
    if (mask) {
        ctx_.pushClip(toPx.apply(*mask));
        if (ctx_.clip().empty()) {
            ctx_.popClip();
            return;
        }
    }
    node.drawContent(ctx_, toPx, alpha);
    for (const auto& c : node.children()) renderNode(*c, toPx, alpha);
    if (mask) ctx_.popClip();
}

bool Renderer::drawCached(const Node& node, const Transform& toPx, double alpha) {
    if (toPx.sx < 0 || toPx.sy < 0) return false;
    auto owner = node.weak_from_this().lock();
    if (!owner) return false;
    LayerEntry& e = layers_[&node];
    if (e.node.lock() != owner) e = LayerEntry{};  // a new node at a recycled address
    e.lastFrame = frame_;
    if (!e.layer || e.revision != node.revision() || e.scale.stale(e.sx, e.sy, toPx.sx, toPx.sy)) {
        Rect lb = node.localBounds();
        if (lb.empty()) {
            layers_.erase(&node);
            return true;  // nothing to draw
        }
        int w = static_cast<int>(std::ceil(lb.w * toPx.sx)) + 1;
        int h = static_cast<int>(std::ceil(lb.h * toPx.sy)) + 1;
        if (w <= 0 || h <= 0 || static_cast<double>(w) * h > 4096.0 * 4096.0) {
            layers_.erase(&node);
            return false;
        }
        if (!e.layer || e.layer->width() != w || e.layer->height() != h) e.layer = ctx_.createLayer(w, h);
        if (!e.layer) {
            layers_.erase(&node);
            return false;
        }
        ctx_.beginLayer(*e.layer);
        drawTree(node, Transform{toPx.sx, toPx.sy, -lb.x * toPx.sx, -lb.y * toPx.sy}, 1.0);
        ctx_.endLayer();
        e.node = owner;
        e.revision = node.revision();
        e.sx = toPx.sx;
        e.sy = toPx.sy;
        e.local = lb;
        ++layerRedraws_;
    }
    Point at = toPx.apply(Point{e.local.x, e.local.y});
    ctx_.drawLayer(*e.layer, {std::round(at.x), std::round(at.y), e.layer->width() * toPx.sx / e.sx,
                              e.layer->height() * toPx.sy / e.sy},
                   alpha);
    return true;
}

}  // namespace engine
