#pragma once
#include <memory>

#include "engine/audio/Sound.hpp"

namespace engine::sdl {

// Sound on SDL_mixer. With tryOpen false, or when no audio device opens (common on build
// machines), the result is a silent Audio: available() is false and every sound does nothing.
// Sounds that repeat without end are treated as music and streamed; others are decoded whole.
// Only one music plays at a time (starting one stops the other).
std::unique_ptr<engine::Audio> createAudio(bool tryOpen);

}  // namespace engine::sdl
