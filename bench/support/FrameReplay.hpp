#pragma once
// The bare SDL2 reference for a frame benchmark: the frames a DrawRecorder wrote down, drawn again
// with plain SDL2 calls on a software renderer into a surface of the same size, as the headless
// game draws, and timed frame by frame (CPU time of the thread). No game or engine code runs in
// the timed loop: it sets clip rectangles, fills rectangles, copies textures and presents.
//
// Made up front, untimed: one texture per picture with the pixels of its first draw, the smaller
// copy of every picture drawn smaller and smooth at a size (the game scales those once too), one
// target texture per layer, and the layers' contents as they were when recording started.
// Inside the frames, as the game does: a picture drawn with new pixels is uploaded again, a
// smaller copy of changed pixels made again, a layer drawn into again is cleared and drawn.
// Left out: the game's walk of the tree, its events, ticks and tweens, the comparison of frames
// that finds the changed rectangle, the making of textures for pictures that first appear in a
// frame (the replay has them ready) and the correction of a layer's colours after it was drawn.
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "DrawRecorder.hpp"

namespace benchgame {

class FrameReplay {
public:
    FrameReplay(const DrawRecorder& rec, int width, int height) : rec_(rec) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) r_ = SDL_CreateSoftwareRenderer(surface_);
        if (!r_) {
            std::fprintf(stderr, "replay: no software renderer: %s\n", SDL_GetError());
            return;
        }
        for (int id = 0; id < rec.layerCount(); ++id) {
            SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                               rec.layerWidth(id), rec.layerHeight(id));
            if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            layers_.push_back(t);
        }
        prepare(rec.prelude());
        for (const auto& f : rec.frames()) {
            prepare(f.before);
            prepare(f.ops);
        }
        for (const DrawOp& op : rec.prelude()) play(op);
        SDL_RenderPresent(r_);
    }
    ~FrameReplay() {
        for (auto& [k, t] : textures_) SDL_DestroyTexture(t.tex);
        for (auto& [k, s] : smaller_) SDL_DestroyTexture(s.tex);
        for (SDL_Texture* t : layers_)
            if (t) SDL_DestroyTexture(t);
        if (r_) SDL_DestroyRenderer(r_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    FrameReplay(const FrameReplay&) = delete;
    FrameReplay& operator=(const FrameReplay&) = delete;

    bool ok() const { return r_ != nullptr; }
    // Uploads in timed frames of pixels the recorder had no copy of (transparent pixels instead).
    // Untimed draws may meet such pictures too (changed before they were copied): not counted.
    int missingPixels() const { return missing_; }

    // Plays every recorded frame once (and, untimed, what was drawn before it in frames the
    // benchmark did not time); the CPU time of each timed frame, in milliseconds.
    std::vector<double> run() {
        std::vector<double> ms;
        if (!r_) return ms;
        for (const auto& frame : rec_.frames()) {
            for (const DrawOp& op : frame.before) play(op);
            const double t0 = cpuMs();
            timed_ = true;
            for (const DrawOp& op : frame.ops) play(op);
            timed_ = false;
            ms.push_back(cpuMs() - t0);
        }
        return ms;
    }

    // Saves what the replay's screen shows now as a BMP (to set beside the game's snapshot).
    bool save(const char* path) const { return surface_ && SDL_SaveBMP(surface_, path) == 0; }

private:
    struct Tex {
        SDL_Texture* tex = nullptr;
        std::uint64_t revision = 0;
        bool opaque = false;
        int w = 0, h = 0;
    };
    struct Smaller {
        SDL_Texture* tex = nullptr;
        std::uint64_t revision = 0;
    };
    const DrawRecorder& rec_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* r_ = nullptr;
    std::unordered_map<const engine::BitmapData*, Tex> textures_;
    std::map<std::tuple<const engine::BitmapData*, int, int>, Smaller> smaller_;
    std::vector<SDL_Texture*> layers_;
    std::vector<SDL_Texture*> targets_;  // the targets of the layers being drawn into
    bool drewScreen_ = false;
    int missing_ = 0;
    bool timed_ = false;

    static double cpuMs() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
    }
    // Rounded as the game's context rounds.
    static SDL_Rect toSdl(const engine::Rect& r) {
        int l = static_cast<int>(std::lround(r.x)), t = static_cast<int>(std::lround(r.y));
        int rr = static_cast<int>(std::lround(r.right())), b = static_cast<int>(std::lround(r.bottom()));
        return {l, t, std::max(0, rr - l), std::max(0, b - t)};
    }
    static Uint8 alpha8(double a) { return static_cast<Uint8>(std::lround(std::clamp(a, 0.0, 1.0) * 255)); }
    static bool drawnSmaller(const engine::DrawItem& item, const Tex& t, SDL_Rect& d) {
        SDL_Rect s = toSdl(item.src);
        d = toSdl(item.dst);
        return item.smooth && s.x == 0 && s.y == 0 && s.w == t.w && s.h == t.h && d.w < s.w && d.h < s.h;
    }

    void upload(Tex& t, std::uint64_t revision) {
        const PixelCopy* c = rec_.pixels(revision);
        if (c && c->px) {
            SDL_UpdateTexture(t.tex, nullptr, c->px->data(), t.w * 4);
            t.opaque = c->opaque;
        } else {
            if (timed_) ++missing_;
            std::vector<std::uint32_t> clear(static_cast<std::size_t>(t.w) * t.h, 0);
            SDL_UpdateTexture(t.tex, nullptr, clear.data(), t.w * 4);
            t.opaque = false;
        }
        t.revision = revision;
    }
    void scaleInto(Smaller& s, const Tex& t) {
        SDL_Texture* target = SDL_GetRenderTarget(r_);
        SDL_SetRenderTarget(r_, s.tex);
        SDL_RenderSetClipRect(r_, nullptr);
        SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_NONE);
        SDL_SetTextureAlphaMod(t.tex, 255);
        SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
        SDL_RenderCopy(r_, t.tex, nullptr, nullptr);
        SDL_SetRenderTarget(r_, target);
        s.revision = t.revision;
    }
    // The textures (and smaller copies) the frames' pictures need, with their first pixels.
    void prepare(const std::vector<DrawOp>& ops) {
        for (const DrawOp& op : ops) {
            if (op.kind != DrawOp::Kind::Bitmap || !op.item.bitmap) continue;
            const engine::BitmapData* bmp = op.item.bitmap.get();
            Tex& t = textures_[bmp];
            if (!t.tex) {
                t.w = bmp->width();
                t.h = bmp->height();
                t.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t.w, t.h);
                upload(t, op.item.revision);
            }
            SDL_Rect d;
            if (!drawnSmaller(op.item, t, d)) continue;
            Smaller& s = smaller_[{bmp, d.w, d.h}];
            if (s.tex) continue;
            s.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, d.w, d.h);
            if (s.tex) scaleInto(s, t);
        }
    }
    SDL_Texture* layer(int id) const {
        return id >= 0 && id < static_cast<int>(layers_.size()) ? layers_[id] : nullptr;
    }
    void clipTo(const engine::Rect& clip) {
        SDL_Rect c = toSdl(clip);
        if (c.w <= 0 || c.h <= 0) c = {-2, -2, 1, 1};  // SDL treats an empty rectangle as no clip
        SDL_RenderSetClipRect(r_, &c);
    }
    void play(const DrawOp& op) {
        const engine::DrawItem& item = op.item;
        const bool onScreen = targets_.empty();
        switch (op.kind) {
            case DrawOp::Kind::Clear:
                SDL_RenderSetClipRect(r_, nullptr);
                SDL_SetRenderDrawColor(r_, (item.rgb >> 16) & 0xff, (item.rgb >> 8) & 0xff, item.rgb & 0xff, 0xff);
                SDL_RenderClear(r_);
                drewScreen_ |= onScreen;
                break;
            case DrawOp::Kind::Fill: {
                SDL_Rect d = toSdl(item.dst);
                if (d.w <= 0 || d.h <= 0 || item.alpha <= 0) break;
                clipTo(item.clip);
                SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(r_, (item.rgb >> 16) & 0xff, (item.rgb >> 8) & 0xff, item.rgb & 0xff,
                                       alpha8(item.alpha));
                SDL_RenderFillRect(r_, &d);
                drewScreen_ |= onScreen;
                break;
            }
            case DrawOp::Kind::Bitmap: {
                if (!item.bitmap || item.alpha <= 0 || item.dst.empty() || item.dst.intersected(item.clip).empty()) break;
                Tex& t = textures_[item.bitmap.get()];
                if (!t.tex) break;
                if (t.revision != item.revision) upload(t, item.revision);
                clipTo(item.clip);
                const Uint8 a = alpha8(item.alpha);
                SDL_Rect d;
                SDL_Texture* tex = t.tex;
                SDL_Rect s = toSdl(item.src);
                const SDL_Rect* from = &s;
                if (drawnSmaller(item, t, d)) {
                    Smaller& sm = smaller_[{item.bitmap.get(), d.w, d.h}];
                    if (sm.tex) {
                        if (sm.revision != t.revision) scaleInto(sm, t);
                        tex = sm.tex;
                        from = nullptr;
                    }
                }
                if (d.w <= 0 || d.h <= 0) break;
                SDL_SetTextureBlendMode(tex, t.opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetTextureAlphaMod(tex, a);
                if (tex == t.tex) SDL_SetTextureScaleMode(tex, item.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
                SDL_RenderCopy(r_, tex, from, &d);
                drewScreen_ |= onScreen;
                break;
            }
            case DrawOp::Kind::Layer: {
                SDL_Texture* tex = layer(op.layer);
                if (!tex) break;
                clipTo(item.clip);
                SDL_SetTextureAlphaMod(tex, alpha8(item.alpha));
                SDL_Rect d = toSdl(item.dst);
                SDL_RenderCopy(r_, tex, nullptr, &d);
                drewScreen_ |= onScreen;
                break;
            }
            case DrawOp::Kind::BeginLayer: {
                SDL_Texture* tex = layer(op.layer);
                targets_.push_back(tex);
                SDL_SetRenderTarget(r_, tex);
                SDL_RenderSetClipRect(r_, nullptr);
                SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
                SDL_RenderClear(r_);
                break;
            }
            case DrawOp::Kind::EndLayer:
                if (!targets_.empty()) targets_.pop_back();
                SDL_SetRenderTarget(r_, targets_.empty() ? nullptr : targets_.back());
                break;
            case DrawOp::Kind::EndFrame:
                // Presented only when something was drawn, as the game does.
                if (drewScreen_) SDL_RenderPresent(r_);
                drewScreen_ = false;
                break;
        }
    }
};

}  // namespace benchgame
