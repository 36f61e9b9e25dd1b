#pragma once

namespace engine::sdl {

// Makes SDL_image (opened on the first picture) the program's picture decoder. The SDL runtime
// does it when it starts; a program or test that decodes pictures without one calls it itself.
void installPictureDecoder();

}  // namespace engine::sdl
