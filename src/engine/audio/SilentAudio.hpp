#pragma once
#include "engine/audio/Sound.hpp"

namespace engine {

// A sound that makes no noise but keeps its state, so code that plays sounds can be tested
// and runs unchanged without an audio device. It never ends by itself: it is playing from
// play() until pause().
class SilentSound final : public Sound {
public:
    explicit SilentSound(bool loopForever) : loopForever_(loopForever) {}
    void play(double fromMs = 0) override;
    void pause() override { playing_ = false; }
    bool playing() const override { return playing_; }
    bool loopForever() const override { return loopForever_; }

    int plays() const { return plays_; }          // calls of play(), restarts included
    double lastFromMs() const { return lastFromMs_; }

private:
    bool loopForever_;
    bool playing_ = false;
    int plays_ = 0;
    double lastFromMs_ = 0;
};

// The sound system of tests and of machines without an audio device.
class SilentAudio final : public Audio {
public:
    bool available() const override { return false; }
    void setVolume(double v) override;
    double volume() const override { return volume_; }
    // Any non-empty bytes give a silent sound; empty bytes give null, like an undecodable file.
    std::shared_ptr<Sound> decode(std::string bytes, bool loopForever, const std::string& debugName) override;

private:
    double volume_ = 1;
};

}  // namespace engine
