/*
 * Forwards a notice to SDL's simple message box.
 */
#include "engine/platform/sdl/Notice.hpp"

#include <SDL.h>

namespace engine::sdl {

void showNotice(const std::string& title, const std::string& text) {
    // The null parent means no game window need exist yet.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr);
}

}  // namespace engine::sdl
