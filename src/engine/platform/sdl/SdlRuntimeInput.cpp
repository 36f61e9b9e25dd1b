#include <SDL.h>

#include <algorithm>

#include "engine/platform/sdl/SdlAudio.hpp"
#include "engine/platform/sdl/SdlRuntime.hpp"
#include "engine/render/Renderer.hpp"

// SDL's events turned into the stage's input: quitting, window states, one pointer from the mouse
// or one finger, and key presses by name.

namespace engine::sdl {

namespace {
// The key names the game sees: SDL's, with Android's back key as "Back".
std::string stageKeyName(SDL_Keycode key) { return key == SDLK_AC_BACK ? std::string("Back") : SDL_GetKeyName(key); }
}  // namespace

Point SdlRuntime::toOutput(int x, int y) const {
    if (!window_) return {static_cast<double>(x), static_cast<double>(y)};
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return {x * static_cast<double>(ow) / std::max(1, ww), y * static_cast<double>(oh) / std::max(1, wh)};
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
            walker_->drawWholeNext();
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
            walker_->drawWholeNext();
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

std::optional<std::string> SdlRuntime::keyName(const std::string& name) const {
    SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return std::nullopt;
    return stageKeyName(key);
}

}  // namespace engine::sdl
