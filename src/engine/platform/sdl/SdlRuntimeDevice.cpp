#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/AsciiText.hpp"
#include "engine/core/Console.hpp"
#include "engine/platform/sdl/SdlRuntime.hpp"
#include "engine/platform/sdl/WebPage.hpp"

// The runtime's window and renderer, what it tells the game about the device (languages, locale,
// system), and the window's own states: active or not, full screen or not.

namespace engine::sdl {

namespace {
void log(const std::string& s) { console::write("Runtime: " + s); }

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
        // The window is made for SDL's OpenGL ES 2 renderer at once (it would otherwise be made
        // again when the renderer comes), and the renderer never tests depth: its context, made
        // without a depth buffer, is ready sooner.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        window_ = SDL_CreateWindow(cfg_.windowTitle.c_str(), 0, 0, cw, ch,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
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

void SdlRuntime::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    device_.events.dispatch(active ? events::ACTIVATE : events::DEACTIVATE);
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

}  // namespace engine::sdl
