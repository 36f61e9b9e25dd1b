#pragma once
#include <memory>

#include "engine/Runtime.hpp"

namespace engine::sdl {

// The speech a runtime offers: a recording one without a window (writing the configured speech
// log), the browser's in the web build, the desktop's speech service otherwise.
std::unique_ptr<Speech> createSpeech(const RuntimeConfig& config, bool headless, Scheduler& scheduler);

}  // namespace engine::sdl
