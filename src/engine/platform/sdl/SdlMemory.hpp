#pragma once

namespace engine::sdl {

// SDL's allocations go through engine::largeblocks, so that its surfaces and the textures of
// the software renderer (each a surface SDL zeroes when it makes it) sit on huge pages where
// the system has them. Called first thing in main: it does nothing once SDL has allocated
// anything, as memory from the old functions would be handed to the new ones.
void useLargeBlocksForSdl();

}  // namespace engine::sdl
