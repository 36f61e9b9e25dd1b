#include "engine/render/Renderer.hpp"

#include <cmath>

#include "engine/render/DrawList.hpp"

namespace engine {

namespace {
// Where a rectangle lands in whole pixels, rounded as the contexts round.
Rect pixelRect(const Rect& r) {
    double l = std::lround(r.x), t = std::lround(r.y);
    return {l, t, std::lround(r.right()) - l, std::lround(r.bottom()) - t};
}

bool coversAll(const Rect& r, const Rect& target) {
    return r.x <= target.x && r.y <= target.y && r.right() >= target.right() && r.bottom() >= target.bottom();
}
}  // namespace

Renderer::Renderer(RenderContext& ctx) : ctx_(ctx), cur_(&ctx) {}

Renderer::~Renderer() = default;

Rect Renderer::renderStage(const Stage& stage) {
    ++frame_;
    cover_ = nullptr;
    const Rect target{0, 0, static_cast<double>(ctx_.targetWidth()), static_cast<double>(ctx_.targetHeight())};
    // Only the part of the canvas that the fit shows is drawn: the bars beside it keep the
    // background, whatever reaches past the canvas's edges.
    const CanvasFit fit = stage.fit();
    const Transform canvas = fit.toScreen;
    const std::uint32_t background = stage.background();
    if (stage.visible()) {
        // The last node in drawing order whose opaque content hides the whole target: neither
        // the clear nor anything drawn before it would be seen (never so with bars beside the
        // picture, which only the clear fills).
        for (const auto& c : stage.children()) findCover(*c, canvas, stage.alpha(), fit.picture.intersected(target), target);
    }

    Rect drawn = target;
    parts_.assign(1, target);
    if (!incremental_) {
        cur_ = &ctx_;
        underCover_ = cover_ != nullptr;
        if (!cover_) ctx_.clear(background);
        if (stage.visible()) {
            ctx_.pushClip(fit.picture);
            for (const auto& c : stage.children()) renderNode(*c, canvas, stage.alpha());
            ctx_.popClip();
        }
    } else {
        // Walk the tree writing its draws down, then draw only where they differ from the last
        // frame's: the rest of the screen still shows the same pixels.
        auto now = std::make_unique<DrawList>();
        RecordingContext rec(ctx_, *now, layerDraws_);
        cur_ = &rec;
        underCover_ = cover_ != nullptr;
        if (!cover_) rec.clear(background);
        if (stage.visible()) {
            rec.pushClip(fit.picture);
            for (const auto& c : stage.children()) renderNode(*c, canvas, stage.alpha());
            rec.popClip();
        }
        cur_ = &ctx_;
        const bool sameScreen = last_ && lastTarget_.w == target.w && lastTarget_.h == target.h &&
                                lastCanvas_.sx == canvas.sx && lastCanvas_.sy == canvas.sy &&
                                lastCanvas_.tx == canvas.tx && lastCanvas_.ty == canvas.ty;
        parts_.assign(1, target);
        if (sameScreen && !wholeNext_) {
            Damage d = damageBetween(*last_, *now);
            parts_.clear();
            if (d.whole) parts_.push_back(target);
            else
                for (const Rect& r : d.rects)
                    if (Rect in = r.intersected(target); !in.empty()) parts_.push_back(in);
            drawn = d.whole ? target : d.rect.intersected(target);
        }
        // Each part is drawn from the bottom up, so the pixels come out as in a whole frame.
        std::vector<bool> drew(now->size(), false);
        for (const Rect& part : parts_)
            for (std::size_t i = 0; i < now->size(); ++i)
                if (!(*now)[i].pixelBounds().intersected(part).empty()) {
                    replay(ctx_, (*now)[i], part);
                    drew[i] = true;
                }
        for (std::size_t i = 0; i < now->size(); ++i)
            if (!drew[i] && (*now)[i].bitmap) ctx_.keepTexture(*(*now)[i].bitmap);  // still on screen
        last_ = std::move(now);
        lastTarget_ = target;
        lastCanvas_ = canvas;
        wholeNext_ = false;
    }
    underCover_ = false;
    // Forget layers of nodes that are gone or were not drawn for a while.
    for (auto it = layers_.begin(); it != layers_.end();) {
        if (it->second.node.expired() || frame_ - it->second.lastFrame > 120) {
            if (it->second.layer) layerDraws_.erase(it->second.layer.get());
            it = layers_.erase(it);
        } else {
            ++it;
        }
    }
    ctx_.endFrame();
    return drawn;
}

void Renderer::findCover(const Node& node, const Transform& parentToPixels, double parentAlpha, const Rect& clip,
                         const Rect& target) {
    // The same visibility rules as renderNode.
    if (!node.visible()) return;
    double alpha = parentAlpha * node.alpha();
    if (alpha <= 0.002) return;
    Transform toPx = parentToPixels.compose(node.localTransform());
    if (toPx.sx == 0 || toPx.sy == 0) return;
    if (node.cacheAsBitmap()) return;  // drawn as one layer: its content is not looked into
    Rect inside = clip;
    if (const auto& mask = node.mask()) inside = clip.intersected(toPx.apply(*mask));
    if (!coversAll(inside, target)) return;  // nothing below can cover the whole target
    if (std::lround(alpha * 255) >= 255) {
        Rect opaque = node.opaqueContentBounds();
        if (!opaque.empty() && toPx.sx > 0 && toPx.sy > 0 && coversAll(pixelRect(toPx.apply(opaque)), target))
            cover_ = &node;
    }
    for (const auto& c : node.children()) findCover(*c, toPx, alpha, inside, target);
}

void Renderer::renderNode(const Node& node, const Transform& parentToPixels, double parentAlpha) {
    if (!node.visible()) return;
    double alpha = parentAlpha * node.alpha();
    if (alpha <= 0.002) return;
    Transform toPx = parentToPixels.compose(node.localTransform());
    if (toPx.sx == 0 || toPx.sy == 0) return;
    if (underCover_) {
        // Hidden under the cover: only the way down to it is walked.
        if (&node == cover_) {
            underCover_ = false;
        } else {
            if (node.cacheAsBitmap()) return;  // the cover is never inside a cached node
            const auto& mask = node.mask();
            if (mask) cur_->pushClip(toPx.apply(*mask));
            for (const auto& c : node.children()) renderNode(*c, toPx, alpha);
            if (mask) cur_->popClip();
            return;
        }
    }
    if (node.cacheAsBitmap() && drawCached(node, toPx, alpha)) return;
    drawTree(node, toPx, alpha);
}

void Renderer::drawTree(const Node& node, const Transform& toPx, double alpha) {
    const auto& mask = node.mask();
    if (mask) {
        cur_->pushClip(toPx.apply(*mask));
        if (cur_->clip().empty()) {
            cur_->popClip();
            return;
        }
    }
    node.drawContent(*cur_, toPx, alpha);
    for (const auto& c : node.children()) renderNode(*c, toPx, alpha);
    if (mask) cur_->popClip();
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
        if (!e.layer || e.layer->width() != w || e.layer->height() != h) e.layer = cur_->createLayer(w, h);
        if (!e.layer) {
            layers_.erase(&node);
            return false;
        }
        cur_->beginLayer(*e.layer);
        drawTree(node, Transform{toPx.sx, toPx.sy, -lb.x * toPx.sx, -lb.y * toPx.sy}, 1.0);
        cur_->endLayer();
        e.node = owner;
        e.revision = node.revision();
        e.sx = toPx.sx;
        e.sy = toPx.sy;
        e.local = lb;
        ++layerRedraws_;
    }
    Point at = toPx.apply(Point{e.local.x, e.local.y});
    cur_->drawLayer(*e.layer, {std::round(at.x), std::round(at.y), e.layer->width() * toPx.sx / e.sx,
                              e.layer->height() * toPx.sy / e.sy},
                   alpha);
    return true;
}

}  // namespace engine
