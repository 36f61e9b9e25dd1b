/*
 * Routes SDL's four memory functions to largeblocks as one matching set.
 */
#include "engine/platform/sdl/SdlMemory.hpp"

#include <SDL.h>

#include "engine/platform/LargeBlocks.hpp"

namespace engine::sdl {

void useLargeBlocksForSdl() {
    // Counts only blocks still held; ones already freed don't prevent the switch.
    if (SDL_GetNumAllocations() != 0) return;
    SDL_SetMemoryFunctions(largeblocks::allocate, largeblocks::allocateZeroed, largeblocks::reallocate,
                           largeblocks::release);
}

}  // namespace engine::sdl
