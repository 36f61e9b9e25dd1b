#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Console.hpp"
#include "engine/platform/sdl/SdlAudio.hpp"
#include "engine/platform/sdl/SdlImageLibrary.hpp"
#include "engine/platform/sdl/SdlRuntime.hpp"
#include "engine/platform/sdl/WebPage.hpp"
#include "engine/render/RasterScale.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/storage/Storage.hpp"

// The runtime's frames: events, the scheduler's turn and a render when the stage changed; the
// real-time and virtual-time loops; and snapshots of the stage to PNG.

namespace engine::sdl {

namespace fs = std::filesystem;

namespace {
void log(const std::string& s) { console::write("Runtime: " + s); }
}  // namespace

void SdlRuntime::render() {
    RasterScale::settling() = false;
    forceRender_ = false;   // this frame is the one asked for; presenting may ask for the next
    // Presented only when something was drawn: a frame whose draws are all as before leaves
    // the screen as it is.
    if (!walker_->renderStage(*stage_).empty()) present(walker_->drawnParts());
    renderedRevision_ = stage_->revision();
    renderedPixels_ = BitmapData::latestRevision();
    // A text or shape drawn stretched during a scale change is drawn exact once the scale holds
    // still: one more frame for it, though nothing else changes.
    forceRender_ = forceRender_ || RasterScale::settling();
    if (firstFrameMs_ < 0) firstFramePresented();
}

void SdlRuntime::present(const std::vector<Rect>& parts) {
    // SDL's software renderer draws straight into the window's surface, and presenting it puts
    // the whole surface on the screen. Where only parts changed, only those go to the screen.
    int w = 0, h = 0;
    const bool partial = window_ && walker_->incremental() && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 &&
                         !(parts.size() == 1 && parts[0].x <= 0 && parts[0].y <= 0 && parts[0].right() >= w &&
                           parts[0].bottom() >= h);
    if (!partial) {
        SDL_RenderPresent(renderer_);
        return;
    }
    std::vector<SDL_Rect> rects;
    rects.reserve(parts.size());
    for (const Rect& p : parts) {
        const int l = std::max(0, static_cast<int>(std::floor(p.x))), t = std::max(0, static_cast<int>(std::floor(p.y)));
        const int r = std::min(w, static_cast<int>(std::ceil(p.right()))), b = std::min(h, static_cast<int>(std::ceil(p.bottom())));
        if (r > l && b > t) rects.push_back({l, t, r - l, b - t});
    }
    SDL_RenderFlush(renderer_);
    if (rects.empty() || SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) == 0) return;
    // The window's surface went (resized, or lost by the system): shown whole, and drawn whole
    // next, as the new surface holds nothing of the last frames.
    log(std::string("showing part of the window failed (") + SDL_GetError() + "), showing it whole");
    SDL_RenderPresent(renderer_);
    walker_->drawWholeNext();
    forceRender_ = true;
}

void SdlRuntime::afterFirstFrame(std::function<void()> fn) {
    if (!fn) return;
    if (firstFrameMs_ >= 0) scheduler_->post(std::move(fn));
    else afterFirstFrame_.push_back(std::move(fn));
}

void SdlRuntime::finishStartUpPicture(std::function<void()> fn) {
    if (!fn) return;
    if (!cfg_.startUpStandIn && firstFrameMs_ < 0) {
        fn();
        return;
    }
    ++startUpParts_;
    afterFirstFrame([this, fn = std::move(fn)] {
        fn();
        // Drawn by this turn's frame.
        if (--startUpParts_ == 0) startUpPartsDrawn_ = true;
    });
}

void SdlRuntime::startUpPictureShown() {
    if (startUpPictureMs_ >= 0) return;
    startUpPictureMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - created_).count();
#ifdef __EMSCRIPTEN__
    web::startUpPictureShown();
#endif
}

void SdlRuntime::firstFramePresented() {
    firstFrameMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - created_).count();
    // Posted, not run: each runs on the next turn, in the order they were asked for.
    for (auto& fn : afterFirstFrame_) scheduler_->post(std::move(fn));
    afterFirstFrame_.clear();
    // Nothing left out: the first frame is the whole start-up picture (the page is told below).
    if (startUpParts_ == 0) startUpPictureMs_ = firstFrameMs_;
#ifdef __EMSCRIPTEN__
    web::firstFrameShown(startUpParts_ == 0);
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
    // A frame is drawn when the tree changed or when pixels were written that a node may show
    // (a chart composed into its picture, text drawn into a new one): both are seen here, so
    // nothing needs a periodic redraw to catch up. The window's own losses (exposed, resized,
    // full screen) set forceRender_.
    bool changed = stage_->revision() != renderedRevision_ || BitmapData::latestRevision() != renderedPixels_;
    bool want = headless_ ? (firstFrameMs_ < 0 || (cfg_.renderEveryFrame && changed)) : (forceRender_ || changed);
    if (want) render();
    if (startUpPartsDrawn_) {
        startUpPartsDrawn_ = false;
        startUpPictureShown();
    }
}

bool SdlRuntime::idle() const {
    return !headless_ && !forceRender_ && !quit_ && !scheduler_->wantsFrames() && scheduler_->msUntilNextCall() != 0;
}

void SdlRuntime::waitForWork(std::chrono::steady_clock::time_point frameEnd) {
    if (idle()) {
        // Nothing moves: sleep until an event comes (input, the window, work posted by a worker)
        // or the next delayed call is due, instead of waking for frames that would draw nothing.
        // The event stays queued for the next frame. (The dummy video driver of a headless run
        // cannot wait on events, so headless runs keep their steady frames.)
        std::int64_t due = scheduler_->msUntilNextCall();
        int timeout = due < 0 ? -1 : static_cast<int>(std::min<std::int64_t>(due + 1, 24 * 3600 * 1000));
        SDL_WaitEventTimeout(nullptr, timeout);
    }
    // At most one frame per display refresh, also while events pour in.
    std::this_thread::sleep_until(frameEnd);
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
    // The first frame is drawn at once: the page shows it when this task ends, rather than after
    // waiting for the next animation frame first.
    if (firstFrameMs_ < 0) runFrame();
    // The browser calls us once per animation frame; real time only (virtual time is for tests).
    web::runAnimationFrames([this] {
        if (quit_) {
            web::stopAnimationFrames();
            return;
        }
        // Nothing moves, nothing is due and no input waits: the browser's frame passes without
        // any work of ours.
        SDL_PumpEvents();
        if (idle() && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
        runFrame();
    });
    return;
#endif
    while (!quit_) {
        if (virtualClock_) {
            advance(1000 / 60);
            continue;
        }
        auto frameEnd = std::chrono::steady_clock::now() + std::chrono::microseconds(16667);
        runFrame();
        waitForWork(frameEnd);
    }
}

namespace {
// The PNG of `surface`, encoded in memory; none when SDL_image cannot.
std::optional<std::string> encodePng(SDL_Surface* surface) {
    const SdlImageLibrary& img = sdlImage();
    if (!img.ready() || !surface) return std::nullopt;
    // A write-only stream that appends to a string.
    std::string out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return std::nullopt;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* r) -> Sint64 { return static_cast<Sint64>(static_cast<std::string*>(r->hidden.unknown.data1)->size()); };
    rw->seek = [](SDL_RWops* r, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(r->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* r, const void* p, size_t size, size_t n) -> size_t {
        static_cast<std::string*>(r->hidden.unknown.data1)->append(static_cast<const char*>(p), size * n);
        return n;
    };
    rw->close = [](SDL_RWops* r) -> int {
        SDL_FreeRW(r);
        return 0;
    };
    const bool ok = img.SavePNG_RW(surface, rw, 0) == 0;
    SDL_FreeRW(rw);
    if (!ok || out.empty()) return std::nullopt;
    return out;
}
}  // namespace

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
    // Encoded in memory, then written beside the target and renamed (Storage::writeFileAtomic):
    // a reader never sees half a picture, and a full disk is an error, not an empty file.
    SDL_RenderFlush(renderer_);
    auto encoded = encodePng(shot);
    if (owned) SDL_FreeSurface(owned);
    std::error_code ec;
    const auto status = fs::status(png, ec);
    if (!ec && fs::exists(status) && !fs::is_regular_file(status)) {
        log("cannot save the snapshot " + png.string() + ": something other than a file is there");
        return false;
    }
    if (!encoded) {
        const SdlImageLibrary& img = sdlImage();
        log("cannot save the snapshot " + png.string() + ": " + (img.ready() ? std::string(IMG_GetError()) : img.error));
        return false;
    }
    return Storage::writeFileAtomic(png, *encoded);
}

}  // namespace engine::sdl
