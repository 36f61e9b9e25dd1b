#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/speech/Speech.hpp"

namespace engine::speechd {

// Hands work to the main thread (Scheduler::poster()); false when it is gone.
using SpeechPoster = std::function<bool(std::function<void()>)>;

// Where to reach the speech service: empty for the desktop's own (speech-dispatcher's default
// address, starting the service when it is installed but not running), or a speech-dispatcher
// address such as "unix_socket:/run/user/1000/speech-dispatcher/speechd.sock".
struct SpeechDispatcherOptions {
    std::string address;
    bool autospawn = true;
};

// The desktop's speech service, speech-dispatcher, through its client library. The library is
// opened at run time, and the connection is made and used on a worker thread only: the game starts
// without waiting, and a service that stops answering never holds up a frame. Until the worker
// has connected (reported through `post`) no language has a voice, and VOICES_CHANGED says when
// that changes. The main thread only leaves the latest wish (an utterance or a stop) for the
// worker, so a new word replaces one not yet said. The language is set on every utterance; which
// voice speaks it is the user's speech-dispatcher configuration. Without the library or the
// service there is no voice, and one log line says why.
std::unique_ptr<Speech> createSpeechDispatcher(SpeechPoster post, SpeechDispatcherOptions options = {});

}  // namespace engine::speechd
