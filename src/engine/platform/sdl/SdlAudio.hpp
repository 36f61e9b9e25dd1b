#pragma once
#include <functional>
#include <memory>

#include "engine/audio/Sound.hpp"

namespace engine::sdl {

// Sound on SDL_mixer. With tryOpen false, or when no audio device opens (common on build
// machines), the result is a silent Audio: available() is false and every sound does nothing.
// Sounds that repeat without end are treated as music and streamed; others are decoded whole,
// on their first play. Only one music plays at a time (starting one stops the other).
std::unique_ptr<engine::Audio> createAudio(bool tryOpen);

// Hands work to the main thread (Scheduler::poster()); false when it is gone.
using AudioPoster = std::function<bool(std::function<void()>)>;

// The same, but the device opens on a worker thread, and only once startOpening() is called,
// so that start-up never waits for it (looking for a sound driver on a machine without one
// takes about 100 ms, and loading SDL_mixer's libraries competes with the first frame). The
// outcome is taken over on the main thread through `post`; until then the audio is not
// available(), effects played stay silent and music asked for starts once the device is open.
class DeferredAudio : public engine::Audio {
public:
    virtual void startOpening() = 0;  // once; later calls do nothing
};
std::unique_ptr<DeferredAudio> createDeferredAudio(AudioPoster post);

}  // namespace engine::sdl
