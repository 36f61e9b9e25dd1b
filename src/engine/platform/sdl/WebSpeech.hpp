#pragma once
// The browser's speech (the Web Speech API), in the web build only.
#ifdef __EMSCRIPTEN__
#include <memory>

#include "engine/core/Scheduler.hpp"
#include "engine/speech/Speech.hpp"

namespace engine::sdl::web {

// Speaks with the page's speechSynthesis (web/speech.js): the voice whose language fits best,
// an offline one first. The browser may list its voices late: the list is looked at on every
// frame until it changes, and VOICES_CHANGED follows each change. Nothing is said before the
// player's first touch, click or key on the page (browsers refuse it), and speech stops when
// the page is hidden. A browser without speechSynthesis has no voice at all.
std::unique_ptr<Speech> createWebSpeech(Scheduler& scheduler);

}  // namespace engine::sdl::web
#endif
