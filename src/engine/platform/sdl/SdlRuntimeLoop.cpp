#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Console.hpp"
#include "engine/platform/sdl/SdlAudio.hpp"
#include "engine/platform/sdl/SdlImageLibrary.hpp"
#include "engine/platform/sdl/SdlRuntime.hpp"
#include "engine/platform/sdl/WebPage.hpp"
#include "engine/render/RasterScale.hpp"
#include "engine/render/Renderer.hpp"

// The runtime's frames: events, the scheduler's turn and a render when the stage changed; the
// real-time and virtual-time loops; and snapshots of the stage to PNG.

namespace engine::sdl {

namespace fs = std::filesystem;

namespace {
void log(const std::string& s) { console::write("Runtime: " + s); }
}  // namespace

void SdlRuntime::render() {
    walker_->renderStage(*stage_);
    SDL_RenderPresent(renderer_);
    renderedRevision_ = stage_->revision();
    framesSinceRender_ = 0;
    forceRender_ = false;
    if (firstFrameMs_ < 0) firstFramePresented();
}

void SdlRuntime::firstFramePresented() {
    firstFrameMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - created_).count();
#ifdef __EMSCRIPTEN__
    web::firstFrameShown();
#else
    // The audio device opens on a worker from now on: it would only compete with start-up.
    if (deferredAudio_) deferredAudio_->startOpening();
    deferredAudio_ = nullptr;
#endif
}

void SdlRuntime::runFrame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    scheduler_->advanceFrame();
    ++framesSinceRender_;
    bool changed = stage_->revision() != renderedRevision_;
    bool want = headless_ ? (firstFrameMs_ < 0 || (cfg_.renderEveryFrame && changed))
                          : (forceRender_ || changed || framesSinceRender_ >= 30);
    if (want) render();
}

void SdlRuntime::advance(std::int64_t ms) {
    if (ms < 0) {
        log("advance by a negative time ignored");
        ms = 0;
    }
    if (virtualClock_) {
        if (ms == 0) {
            runFrame();
            return;
        }
        // Frames of 1000/60 ms (17, 17, 16, …) whose lengths add up to exactly `ms`.
        while (ms > 0 && !quit_) {
            std::int64_t step = (frameIndex_ + 1) * 1000 / 60 - frameIndex_ * 1000 / 60;
            step = std::min(step, ms);
            virtualClock_->advance(step);
            ms -= step;
            ++frameIndex_;
            runFrame();
        }
        return;
    }
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
        auto frameEnd = std::chrono::steady_clock::now() + std::chrono::microseconds(16667);
        runFrame();
        std::this_thread::sleep_until(std::min(frameEnd, end));
    } while (std::chrono::steady_clock::now() < end && !quit_);
}

void SdlRuntime::run() {
#ifdef __EMSCRIPTEN__
    // The browser calls us once per animation frame; real time only (virtual time is for tests).
    web::runAnimationFrames([this] {
        if (quit_) {
            web::stopAnimationFrames();
            return;
        }
        runFrame();
    });
#endif
    while (!quit_) {
        if (virtualClock_) {
            advance(1000 / 60);
            continue;
        }
        auto frameEnd = std::chrono::steady_clock::now() + std::chrono::microseconds(16667);
        runFrame();
        std::this_thread::sleep_until(frameEnd);
    }
}

bool SdlRuntime::snapshot(const fs::path& png) {
    RasterScale::exact() = true;
    walker_->renderStage(*stage_);
    RasterScale::exact() = false;
    SDL_RenderFlush(renderer_);
    SDL_Surface* shot = surface_;
    SDL_Surface* owned = nullptr;
    if (!headless_) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        owned = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!owned || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, owned->pixels, owned->pitch) != 0) {
            log(std::string("cannot read the frame: ") + SDL_GetError());
            if (owned) SDL_FreeSurface(owned);
            return false;
        }
        shot = owned;
    }
    SDL_RenderPresent(renderer_);
    if (firstFrameMs_ < 0) firstFramePresented();
    renderedRevision_ = stage_->revision();
    // Written beside the target and renamed, so a reader never sees half a picture.
    fs::path tmp = png;
    tmp += ".tmp";
    SDL_RenderFlush(renderer_);
    const SdlImageLibrary& img = sdlImage();
    bool ok = img.ready() && img.SavePNG(shot, tmp.c_str()) == 0;
    if (owned) SDL_FreeSurface(owned);
    std::error_code ec;
    if (ok) fs::rename(tmp, png, ec);
    if (!ok || ec) {
        log("cannot save the snapshot " + png.string() + ": " + (ok ? ec.message() : img.ready() ? std::string(IMG_GetError()) : img.error));
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace engine::sdl
