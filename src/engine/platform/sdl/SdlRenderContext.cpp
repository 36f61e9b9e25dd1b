#include "engine/platform/sdl/SdlRenderContext.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Console.hpp"

namespace engine::sdl {

namespace {
struct SdlLayer final : RenderLayer {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    ~SdlLayer() override {
        if (tex) SDL_DestroyTexture(tex);
    }
    int width() const override { return w; }
    int height() const override { return h; }
};

// Rounds to the nearest step, so 0.5 becomes 127.5 and then 128; values outside 0 to 1 are clamped
// first.
Uint8 alpha8(double a) { return static_cast<Uint8>(std::lround(std::clamp(a, 0.0, 1.0) * 255)); }

// Rounds the edges rather than the size, so rectangles that share an edge meet without gap or
// overlap: x 10.4 with width 10.4 covers 10 to 21, and a neighbour starting at 20.8 begins at 21.
SDL_Rect toSdl(const Rect& r) {
    int l = static_cast<int>(std::lround(r.x)), t = static_cast<int>(std::lround(r.y));
    int rr = static_cast<int>(std::lround(r.right())), b = static_cast<int>(std::lround(r.bottom()));
    return {l, t, std::max(0, rr - l), std::max(0, b - t)};
}
}  // namespace

SdlRenderContext::SdlRenderContext(SDL_Renderer* renderer) : r_(renderer) {
    // A software renderer's textures are ordinary memory: a picture's pixels held beside its
    // texture would be a second copy of it. A GPU renderer keeps them, to make the texture again
    // after a lost device.
    SDL_RendererInfo info;
    texturesInMemory_ = SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderContext::~SdlRenderContext() {
    for (auto& [k, t] : textures_) destroy(t);
}

void SdlRenderContext::destroy(Tex& t) {
    if (t.tex) SDL_DestroyTexture(t.tex);
    if (t.small) SDL_DestroyTexture(t.small);
    t.tex = t.small = nullptr;
}

int SdlRenderContext::targetWidth() const {
    if (!layerStack_.empty()) return layerW_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    return w;
}

int SdlRenderContext::targetHeight() const {
    if (!layerStack_.empty()) return layerH_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    return h;
}

Rect SdlRenderContext::clip() const {
    if (!clips_.empty()) return clips_.back();
    return {0, 0, static_cast<double>(targetWidth()), static_cast<double>(targetHeight())};
}

void SdlRenderContext::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(r_, nullptr);
        return;
    }
    SDL_Rect c = toSdl(clips_.back());
    if (c.w <= 0 || c.h <= 0) c = {-2, -2, 1, 1};  // SDL treats an empty rectangle as no clip
    SDL_RenderSetClipRect(r_, &c);
}

void SdlRenderContext::clear(std::uint32_t rgb) {
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawColor(r_, (rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff, 0xff);
    SDL_RenderClear(r_);
    applyClip();
}

void SdlRenderContext::fillRect(const Rect& px, std::uint32_t rgb, double alpha) {
    SDL_Rect r = toSdl(px);
    if (r.w <= 0 || r.h <= 0 || alpha <= 0) return;
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, (rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff, alpha8(alpha));
    SDL_RenderFillRect(r_, &r);
}

SdlRenderContext::Tex* SdlRenderContext::textureFor(const std::shared_ptr<const BitmapData>& bmp) {
    Tex& t = textures_[bmp.get()];
    if (t.bmp.lock() != bmp) {  // a new picture at a recycled address
        destroy(t);
        t = Tex{};
        t.bmp = bmp;
    }
    t.lastFrame = frame_;
    if (t.tex && t.revision == bmp->revision()) return &t;
    if (bmp->released()) {
        // Let go by another renderer, or its texture lost: nothing left to make one from.
        if (!t.warned) console::write("Render: a picture's pixels are gone, it is not drawn");
        t.warned = true;
        return nullptr;
    }
    if (!t.tex || t.w != bmp->width() || t.h != bmp->height()) {
        destroy(t);
        t.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bmp->width(), bmp->height());
        if (!t.tex) {
            console::write(std::string("Render: cannot create a texture: ") + SDL_GetError());
            textures_.erase(bmp.get());
            return nullptr;
        }
        SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
        t.w = bmp->width();
        t.h = bmp->height();
    }
    SDL_UpdateTexture(t.tex, nullptr, bmp->pixels(), bmp->width() * 4);
    t.opaque = bmp->opaque();
    t.revision = bmp->revision();
    if (texturesInMemory_) bmp->releasePixels();
    return &t;
}

void SdlRenderContext::drawBitmap(const std::shared_ptr<const BitmapData>& bmp, const Rect& src, const Rect& dst,
                                  double alpha, bool smooth) {
    if (!bmp || bmp->width() == 0 || bmp->height() == 0 || alpha <= 0 || dst.empty()) return;
    // Nothing to do outside the clip: spares the upload of pictures that are off screen.
    if (dst.intersected(clip()).empty()) return;
    Tex* t = textureFor(bmp);
    if (!t) return;
    SDL_Texture* tex = t->tex;
    Uint8 a = alpha8(alpha);
    SDL_SetTextureBlendMode(tex, t->opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(tex, a);
    SDL_SetTextureScaleMode(tex, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_Rect s = toSdl(src);
    SDL_Rect d = toSdl(dst);
    if (d.w <= 0 || d.h <= 0) return;
    // A whole picture drawn smaller and smooth at the size of its last draw: from its smaller
    // copy, made once, 1:1.
    const bool whole = s.x == 0 && s.y == 0 && s.w == t->w && s.h == t->h;
    if (smooth && whole && d.w < s.w && d.h < s.h) {
        const bool steady = t->askedW == d.w && t->askedH == d.h;
        t->askedW = d.w;
        t->askedH = d.h;
        if (steady) {
            if (SDL_Texture* small = smallerCopy(*t, d.w, d.h)) {
                SDL_SetTextureBlendMode(small, t->opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetTextureAlphaMod(small, a);
                SDL_RenderCopy(r_, small, nullptr, &d);
                return;
            }
        }
    }
    SDL_RenderCopy(r_, tex, &s, &d);
}

SDL_Texture* SdlRenderContext::smallerCopy(Tex& t, int w, int h) {
    if (t.small && t.smallW == w && t.smallH == h && t.smallRevision == t.revision) return t.small;
    if (t.small && (t.smallW != w || t.smallH != h)) {
        SDL_DestroyTexture(t.small);
        t.small = nullptr;
    }
    if (!t.small) t.small = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t.small) return nullptr;
    t.smallW = w;
    t.smallH = h;
    // Scaled once into the copy exactly as a draw would scale it, alpha included.
    SDL_Texture* target = SDL_GetRenderTarget(r_);
    SDL_SetRenderTarget(r_, t.small);
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(t.tex, 255);
    SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
    SDL_RenderCopy(r_, t.tex, nullptr, nullptr);
    SDL_SetRenderTarget(r_, target);
    applyClip();
    t.smallRevision = t.revision;
    return t.small;
}

void SdlRenderContext::pushClip(const Rect& px) {
    // Intersecting with the current clip means a nested clip can only narrow the area, never widen
    // it.
    clips_.push_back(clip().intersected(px));
    applyClip();
}

void SdlRenderContext::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

std::unique_ptr<RenderLayer> SdlRenderContext::createLayer(int w, int h) {
    auto layer = std::make_unique<SdlLayer>();
    layer->tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!layer->tex) return nullptr;
    SDL_SetTextureBlendMode(layer->tex, SDL_BLENDMODE_BLEND);
    layer->w = w;
    layer->h = h;
    return layer;
}

void SdlRenderContext::beginLayer(RenderLayer& layer) {
    auto& l = static_cast<SdlLayer&>(layer);
    // Saved before anything changes, so layers can nest. The clips then start empty, as the outer
    // ones belong to the outer target.
    layerStack_.push_back({SDL_GetRenderTarget(r_), clips_, layerW_, layerH_});
    clips_.clear();
    layerW_ = l.w;
    layerH_ = l.h;
    SDL_SetRenderTarget(r_, l.tex);
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
    SDL_RenderClear(r_);
}

void SdlRenderContext::endLayer() {
    if (layerStack_.empty()) return;
    // Blending onto a transparent target leaves premultiplied colour; the layer is drawn later as
    // straight colour, so divide by alpha once here (edges would otherwise come out too dark).
    if (SDL_Texture* tex = SDL_GetRenderTarget(r_)) {
        std::vector<std::uint32_t> px(static_cast<std::size_t>(layerW_) * layerH_);
        SDL_RenderSetClipRect(r_, nullptr);
        if (!px.empty() && SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), layerW_ * 4) == 0) {
            bool partial = false;
            for (std::uint32_t& c : px) {
                std::uint32_t a = c >> 24;
                // Alpha 0 would divide by zero, and at 255 the colour is already right.
                if (a == 0 || a == 255) continue;
                partial = true;
                // Rounded division: at alpha 128 a stored 64 becomes (64 * 255 + 64) / 128 = 128.
                // The cap keeps a large result from spilling into the next channel.
                auto un = [&](int shift) { return std::min<std::uint32_t>(255, (((c >> shift) & 0xff) * 255 + a / 2) / a) << shift; };
                c = (a << 24) | un(16) | un(8) | un(0);
            }
            if (partial) SDL_UpdateTexture(tex, nullptr, px.data(), layerW_ * 4);
        }
    }
    Saved s = std::move(layerStack_.back());
    layerStack_.pop_back();
    // The target comes back first, so that applyClip() at the end sets the outer clip on it.
    SDL_SetRenderTarget(r_, s.target);
    clips_ = std::move(s.clips);
    layerW_ = s.w;
    layerH_ = s.h;
    applyClip();
}

void SdlRenderContext::drawLayer(const RenderLayer& layer, const Rect& dst, double alpha) {
    const auto& l = static_cast<const SdlLayer&>(layer);
    SDL_SetTextureAlphaMod(l.tex, alpha8(alpha));
    SDL_Rect d = toSdl(dst);
    SDL_RenderCopy(r_, l.tex, nullptr, &d);
}

void SdlRenderContext::adoptTexture(const std::shared_ptr<const BitmapData>& bmp, SDL_Texture* tex) {
    if (!bmp || !tex) {
        if (tex) SDL_DestroyTexture(tex);
        return;
    }
    Tex& t = textures_[bmp.get()];
    destroy(t);
    t = Tex{};
    t.bmp = bmp;
    t.tex = tex;
    t.w = bmp->width();
    t.h = bmp->height();
    t.opaque = bmp->opaque();
    t.revision = bmp->revision();
    t.lastFrame = frame_;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

void SdlRenderContext::keepTexture(const BitmapData& bmp) {
    auto it = textures_.find(&bmp);
    if (it != textures_.end()) it->second.lastFrame = frame_;
}

void SdlRenderContext::endFrame() {
    ++frame_;
    // Textures of pictures that are gone go at once. A texture that is all that is left of its
    // picture stays while the picture lives (its screen holds it to show it again); any other
    // goes when it was not drawn in the last two frames: its pixels are still at hand.
    for (auto it = textures_.begin(); it != textures_.end();) {
        auto bmp = it->second.bmp.lock();
        if (!bmp || (!bmp->released() && frame_ - it->second.lastFrame > 2)) {
            destroy(it->second);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
