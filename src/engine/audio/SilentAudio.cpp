#include "engine/audio/SilentAudio.hpp"

#include <algorithm>

namespace engine {

namespace {
Audio* g_audio = nullptr;
}

void SilentSound::play(double fromMs) {
    playing_ = true;
    ++plays_;
    lastFromMs_ = std::max(0.0, fromMs);
}

void SilentAudio::setVolume(double v) { volume_ = std::clamp(v, 0.0, 1.0); }

std::shared_ptr<Sound> SilentAudio::decode(std::string bytes, bool loopForever, const std::string&) {
    if (bytes.empty()) return nullptr;
    return std::make_shared<SilentSound>(loopForever);
}

// Until a platform installs its audio, the game is silent rather than crashing.
Audio& Audio::global() {
    static SilentAudio fallback;
    return g_audio ? *g_audio : fallback;
}

void Audio::setGlobal(Audio* a) { g_audio = a; }

}  // namespace engine
