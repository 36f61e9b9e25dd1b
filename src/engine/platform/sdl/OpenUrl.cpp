/*
 * Hands the address to SDL; only a failure writes SDL's message to `error`.
 */
#include "engine/platform/sdl/OpenUrl.hpp"

#include <SDL.h>

namespace engine::sdl {

bool openUrl(const std::string& url, std::string& error) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

}  // namespace engine::sdl
