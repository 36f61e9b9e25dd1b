#pragma once
#include <string>

namespace engine::sdl {

// Shows a short message in a window of its own and waits until the player closes it; does
// nothing where there is no display. For what the player must see before the game has a window.
void showNotice(const std::string& title, const std::string& text);

}  // namespace engine::sdl
