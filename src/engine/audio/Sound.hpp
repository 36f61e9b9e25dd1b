#pragma once
#include <memory>
#include <string>

namespace engine {

// A loaded sound. Safe to use when there is no audio device: every call then does nothing.
class Sound {
public:
    virtual ~Sound() = default;
    virtual void play(double fromMs = 0) = 0;   // starts (or restarts) from the given time
    virtual void pause() = 0;
    virtual bool playing() const = 0;
    virtual bool loopForever() const = 0;
};

// The sound system: decoding, the global volume, and whether a device is open.
class Audio {
public:
    virtual ~Audio() = default;
    virtual bool available() const = 0;
    virtual void setVolume(double v) = 0;        // 0..1, applies to every sound
    virtual double volume() const = 0;
    // Decodes MP3 (or WAV/OGG) bytes. Music-length sounds may stream. Null when undecodable.
    virtual std::shared_ptr<Sound> decode(std::string bytes, bool loopForever, const std::string& debugName) = 0;

    static Audio& global();
    static void setGlobal(Audio* a);
};

}  // namespace engine
