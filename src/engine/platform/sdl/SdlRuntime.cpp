#include "engine/platform/sdl/SdlRuntime.hpp"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/assets/AssetLoader.hpp"
#include "engine/core/AsciiText.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/StartUp.hpp"
#include "engine/platform/sdl/SdlAudio.hpp"
#include "engine/platform/sdl/SdlImageDecoder.hpp"
#include "engine/platform/sdl/SdlImageLibrary.hpp"
#include "engine/platform/sdl/SdlRenderContext.hpp"
#include "engine/platform/sdl/TtfTextEngine.hpp"
#include "engine/platform/sdl/WebPage.hpp"
#include "engine/render/RasterScale.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

std::unique_ptr<Runtime> Runtime::create(const RuntimeConfig& config) {
    return std::make_unique<sdl::SdlRuntime>(config);
}

namespace sdl {

namespace fs = std::filesystem;

namespace {
void log(const std::string& s) { console::write("Runtime: " + s); }

// The key names the game sees: SDL's, with Android's back key as "Back".
std::string stageKeyName(SDL_Keycode key) { return key == SDLK_AC_BACK ? std::string("Back") : SDL_GetKeyName(key); }


// "da-DK", "nl_NL.UTF-8" -> {"da", "DK"}
std::pair<std::string, std::string> splitLocale(std::string s) {
    auto cut = s.find_first_of(".@");
    if (cut != std::string::npos) s.resize(cut);
    std::replace(s.begin(), s.end(), '-', '_');
    auto us = s.find('_');
    std::string lang = s.substr(0, us), country = us == std::string::npos ? "" : s.substr(us + 1);
    return {ascii::lower(lang), ascii::upper(country)};
}

bool plausibleLanguage(const std::string& l) {
    return l.size() >= 2 && l.size() <= 3 && std::all_of(l.begin(), l.end(), [](unsigned char c) { return std::isalpha(c); });
}
}  // namespace


SdlRuntime::SdlRuntime(const RuntimeConfig& config) : cfg_(config), created_(std::chrono::steady_clock::now()) {
    headless_ = cfg_.headless;
    if (cfg_.virtualTime) {
        auto vc = std::make_unique<VirtualClock>();
        virtualClock_ = vc.get();
        clock_ = std::move(vc);
    } else {
        clock_ = std::make_unique<RealClock>();
    }
    scheduler_ = std::make_unique<Scheduler>(*clock_);
    tweener_ = std::make_unique<Tweener>(*scheduler_);
    if (cfg_.seed) Random::global().seed(*cfg_.seed);

    // SDL prints a Wayland error without a runtime folder.
    startup::ensureRuntimeDir();
    openVideo();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    stage_ = std::make_shared<Stage>(cfg_.designWidth, cfg_.designHeight, std::max(1, w), std::max(1, h));
    ctx_ = std::make_unique<SdlRenderContext>(renderer_);
    walker_ = std::make_unique<Renderer>(*ctx_);

    fs::path dataDir = cfg_.dataDir;
#ifdef __EMSCRIPTEN__
    if (dataDir.empty()) dataDir = web::kPrivateDir;
#endif
    if (dataDir.empty()) {
        if (char* pref = SDL_GetPrefPath("tavlora", "tavlora")) {
            dataDir = pref;
            SDL_free(pref);
        } else {
            dataDir = fs::temp_directory_path() / "tavlora-data";
            log("no preference folder; using " + dataDir.string());
        }
    }
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    fs::path assetRoot = cfg_.assetRoot.empty() ? startup::assetRoot() : cfg_.assetRoot;
    fs::path assetDir = cfg_.assetDir.empty() ? assetRoot / "assets" : cfg_.assetDir;
    storage_ = std::make_unique<Storage>(dataDir, assetRoot, assetDir);
    installPictureDecoder();
#ifdef __EMSCRIPTEN__
    // The private folder is a copy in memory: every stat file, settings or help write is saved
    // to the browser's store at once, and so is everything when the page goes to the background.
    if (dataDir == web::kPrivateDir) storage_->setOnPrivateChange(web::persistStorage);
    // The word pictures are not in the start-up download: they come from the page on demand.
    AssetLoaderImpl::setRemoteReader(web::fetchFile);
    storage_->setOnAskToKeep(web::keepStorage);
    AssetLoaderImpl::setRestFetcher(web::fetchRest);
    // Notches, status bars and home indicators: the stage keeps the game's edges clear of them.
    stage_->setSafeInsets(web::safeArea());
    web::watchSafeArea([this] { stage_->setSafeInsets(web::safeArea()); });
    web::watchVisibility([this](bool visible) {
        setActive(visible);
        if (!visible) web::persistStorage();
    });
#endif

    FontLibrary fonts;
    fonts.loadFolder(cfg_.fontsDir.empty() ? assetDir / "fonts" : cfg_.fontsDir);
    text_ = std::make_unique<TtfTextEngine>(std::move(fonts));

    fillDeviceInfo();
    if (headless_ && !std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (cfg_.audio) {
        // Opened once the first frame is out (see render()).
        auto deferred = createDeferredAudio(scheduler_->poster());
        deferredAudio_ = deferred.get();
        audio_ = std::move(deferred);
    } else {
        audio_ = createAudio(false);
    }

    prevRuntime_ = Runtime::running();
    publish(this);
}

void SdlRuntime::publish(SdlRuntime* rt) {
    Runtime::setRunning(rt);
    Scheduler::setGlobal(rt ? rt->scheduler_.get() : nullptr);
    Tweener::setGlobal(rt ? rt->tweener_.get() : nullptr);
    Storage::setGlobal(rt ? rt->storage_.get() : nullptr);
    DeviceInfo::setGlobal(rt ? &rt->device_ : nullptr);
    Audio::setGlobal(rt ? rt->audio_.get() : nullptr);
    TextEngine::setGlobal(rt ? rt->text_.get() : nullptr);
}

SdlRuntime::~SdlRuntime() {
    if (Runtime::running() == this) {
        auto* prev = dynamic_cast<SdlRuntime*>(prevRuntime_);
        publish(prev);
        if (!prev) Runtime::setRunning(prevRuntime_);
    }
    walker_.reset();
    ctx_.reset();
    text_.reset();
    audio_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

void SdlRuntime::openVideo() {
    if (headless_) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    } else {
#ifndef __EMSCRIPTEN__
        // The software framebuffer on X11 starts about 100 ms sooner without acceleration.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
#endif
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0 && !headless_) {
        log(std::string("no display (") + SDL_GetError() + "), running without a window");
        headless_ = true;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    }
    int sw = std::max(1, cfg_.screenWidth), sh = std::max(1, cfg_.screenHeight);
#ifdef __EMSCRIPTEN__
    if (!headless_) {
        // The page's style sizes the canvas to the visible viewport; the window follows it (and
        // its resizes and rotations), drawing at the device's pixel density through WebGL.
        int cw = 1, ch = 1;
        web::canvasCssSize(cw, ch);
        window_ = SDL_CreateWindow(cfg_.windowTitle.c_str(), 0, 0, cw, ch, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (window_ && !renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) {
            log(std::string("cannot draw on the page: ") + SDL_GetError());
            std::abort();
        }
        return;
    }
#endif
    if (!headless_) {
        // Fit the requested screen into the desktop, keeping its shape (portrait).
        int ww = sw, wh = sh;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            double f = std::min({1.0, usable.w * 0.95 / sw, usable.h * 0.95 / sh});
            if (usable.w >= sw && usable.h >= sh) f = 1.0;
            ww = std::max(1, static_cast<int>(sw * f));
            wh = std::max(1, static_cast<int>(sh * f));
        }
        window_ = SDL_CreateWindow(cfg_.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                                   SDL_WINDOW_RESIZABLE);
        if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) {
            log(std::string("cannot open a window (") + SDL_GetError() + "), running without one");
            if (window_) SDL_DestroyWindow(window_);
            window_ = nullptr;
            headless_ = true;
        }
    }
    if (headless_) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            log(std::string("cannot create the software renderer: ") + SDL_GetError());
            std::abort();  // nothing can be drawn or measured without it
        }
    }
}

void SdlRuntime::fillDeviceInfo() {
    std::vector<std::string> preferred;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        for (SDL_Locale* l = locales; l->language; ++l) {
            std::string s = l->language;
            if (l->country) s += std::string("-") + l->country;
            preferred.push_back(s);
        }
        SDL_free(locales);
    }
    if (!cfg_.deviceLang.empty()) preferred.insert(preferred.begin(), cfg_.deviceLang);
    device_.preferredLanguages = preferred;
    device_.language = "en";
    for (const auto& p : preferred) {
        auto [lang, country] = splitLocale(p);
        if (plausibleLanguage(lang)) {
            device_.language = lang;
            break;
        }
        log("ignoring the language code \"" + p + "\"");
    }
    std::string locale = cfg_.osLocale;
    if (locale.empty()) {
        for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(var);
            if (v && *v) {
                locale = v;
                break;
            }
        }
    }
    auto [lang, country] = splitLocale(locale);
    if (plausibleLanguage(lang))
        device_.osLocale = country.empty() ? lang : lang + "_" + country;
    else if (!cfg_.osLocale.empty())
        log("ignoring the OS locale \"" + cfg_.osLocale + "\"");
    if (cfg_.platform == "ios") device_.osDescription = "iPhone OS";
    else if (cfg_.platform == "android") device_.osDescription = "Android";
    else device_.osDescription = SDL_GetPlatform();
    device_.debuggingRuntime = cfg_.debugRuntime;
}

Point SdlRuntime::toOutput(int x, int y) const {
    if (!window_) return {static_cast<double>(x), static_cast<double>(y)};
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return {x * static_cast<double>(ow) / std::max(1, ww), y * static_cast<double>(oh) / std::max(1, wh)};
}

void SdlRuntime::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    device_.events.dispatch(active ? events::ACTIVATE : events::DEACTIVATE);
}

void SdlRuntime::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        setActive(false);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        setActive(true);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer_, &w, &h);
            stage_->resize(w, h);
            forceRender_ = true;
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            setActive(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            setActive(true);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            forceRender_ = true;
            break;
        case SDL_WINDOWEVENT_LEAVE: {
            Event leave(events::POINTER_LEAVE);
            stage_->dispatch(leave);
            break;
        }
        default:
            break;
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(e.tfinger);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL makes mouse events from touches too: the finger events already drove the pointer.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        unlockAudio();
        int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : -1;
        if (button < 0) break;
        Point p = toOutput(e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN) stage_->pointerDown(p, button);
        else stage_->pointerUp(p, button);
        break;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        stage_->pointerMove(toOutput(e.motion.x, e.motion.y));
        break;
    case SDL_KEYDOWN:
        if (e.key.repeat) break;
        // F11 is the window's own key, as in other desktop games; the game never sees it.
        if (e.key.keysym.sym == SDLK_F11 && window_) {
            toggleFullscreen();
            break;
        }
        stage_->keyDown(stageKeyName(e.key.keysym.sym));
        break;
    default:
        break;
    }
}

void SdlRuntime::handleFinger(const SDL_TouchFingerEvent& f) {
    // One finger is the pointer, from its press to its release; other fingers meanwhile are
    // ignored, as a mouse has one pointer.
    const bool down = f.type == SDL_FINGERDOWN;
    if (down && !finger_) {
        finger_ = f.fingerId;
        unlockAudio();
    }
    if (!finger_ || *finger_ != f.fingerId) return;
    int ow = 1, oh = 1;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    Point p{f.x * ow, f.y * oh};
    if (down) {
        stage_->pointerDown(p, 0);
    } else if (f.type == SDL_FINGERMOTION) {
        stage_->pointerMove(p);
    } else {
        stage_->pointerUp(p, 0);
        finger_.reset();
    }
}

void SdlRuntime::unlockAudio() {
#ifdef __EMSCRIPTEN__
    // Browsers keep sound locked until the player touches the page: the device opens on the
    // first tap (the sounds and music asked for until then start as it opens).
    if (deferredAudio_) deferredAudio_->startOpening();
    deferredAudio_ = nullptr;
#endif
}

void SdlRuntime::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log(std::string("cannot ") + (full ? "leave" : "enter") + " full screen: " + SDL_GetError());
    else
        log(full ? "window" : "full screen");
    // The size change arrives as a window event; the stage follows it there.
    forceRender_ = true;
}

std::optional<std::string> SdlRuntime::keyName(const std::string& name) const {
    SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return std::nullopt;
    return stageKeyName(key);
}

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

}  // namespace sdl
}  // namespace engine
