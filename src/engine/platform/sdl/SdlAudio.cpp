#include "engine/platform/sdl/SdlAudio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/audio/SilentAudio.hpp"
#include "engine/core/Console.hpp"

namespace engine::sdl {

namespace {

class MixSound;

// Shared by the audio object and its sounds, so a sound that outlives the device stays harmless.
struct Device {
    bool open = false;
    double volume = 1;
    const Sound* currentMusic = nullptr;
    // Live sounds, so that closing the device frees their mixer data while the decoders are
    // still loaded (sounds held by static asset queues die after the device).
    std::set<MixSound*> sounds;
};

class MixSound : public Sound {
public:
    explicit MixSound(std::shared_ptr<Device> dev) : dev_(std::move(dev)) { dev_->sounds.insert(this); }
    ~MixSound() override { dev_->sounds.erase(this); }
    virtual void release() = 0;

protected:
    std::shared_ptr<Device> dev_;
};

int mixVolume(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME)); }

class ChunkSound final : public MixSound {
public:
    ChunkSound(std::shared_ptr<Device> dev, Mix_Chunk* chunk, bool loop) : MixSound(std::move(dev)), chunk_(chunk), loop_(loop) {}
    ~ChunkSound() override { release(); }
    void release() override {
        if (!chunk_) return;
        if (dev_->open && ownsChannel()) Mix_HaltChannel(channel_);
        Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
    }
    void play(double) override {
        if (!dev_->open || !chunk_) return;
        // Restart rather than overlap a second copy of the same sound.
        if (ownsChannel()) Mix_HaltChannel(channel_);
        channel_ = Mix_PlayChannel(-1, chunk_, loop_ ? -1 : 0);
        if (channel_ >= 0) Mix_Volume(channel_, mixVolume(dev_->volume));
    }
    void pause() override {
        if (dev_->open && ownsChannel()) Mix_HaltChannel(channel_);
    }
    bool playing() const override { return dev_->open && ownsChannel(); }
    bool loopForever() const override { return loop_; }

private:
    bool ownsChannel() const {
        return chunk_ && channel_ >= 0 && Mix_Playing(channel_) && Mix_GetChunk(channel_) == chunk_;
    }
    Mix_Chunk* chunk_;
    bool loop_;
    int channel_ = -1;
};

class MusicSound final : public MixSound {
public:
    MusicSound(std::shared_ptr<Device> dev, std::string bytes, bool loop)
        : MixSound(std::move(dev)), bytes_(std::move(bytes)), loop_(loop) {
        // The stream reads from bytes_ for as long as the music lives.
        music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size())), 1);
    }
    ~MusicSound() override { release(); }
    void release() override {
        if (dev_->open && dev_->currentMusic == this) Mix_HaltMusic();
        if (dev_->currentMusic == this) dev_->currentMusic = nullptr;
        if (music_) Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    bool valid() const { return music_ != nullptr; }
    void play(double fromMs) override {
        if (!dev_->open || !music_) return;
        Mix_HaltMusic();
        dev_->currentMusic = this;
        if (Mix_PlayMusic(music_, loop_ ? -1 : 1) != 0) {
            dev_->currentMusic = nullptr;
            return;
        }
        Mix_VolumeMusic(mixVolume(dev_->volume));
        if (fromMs > 0) Mix_SetMusicPosition(fromMs / 1000.0);
    }
    void pause() override {
        if (dev_->open && dev_->currentMusic == this) Mix_PauseMusic();
    }
    bool playing() const override {
        return dev_->open && dev_->currentMusic == this && Mix_PlayingMusic() && !Mix_PausedMusic();
    }
    bool loopForever() const override { return loop_; }

private:
    std::string bytes_;
    bool loop_;
    Mix_Music* music_ = nullptr;
};

class SdlAudio final : public Audio {
public:
    explicit SdlAudio(bool tryOpen) : dev_(std::make_shared<Device>()) {
        if (tryOpen) open();
    }
    ~SdlAudio() override {
        if (!dev_->open) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (MixSound* s : dev_->sounds) s->release();
        dev_->open = false;
        dev_->currentMusic = nullptr;
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool available() const override { return dev_->open; }
    void setVolume(double v) override {
        dev_->volume = std::clamp(v, 0.0, 1.0);
        if (!dev_->open) return;
        Mix_Volume(-1, mixVolume(dev_->volume));
        Mix_VolumeMusic(mixVolume(dev_->volume));
    }
    double volume() const override { return dev_->volume; }

    std::shared_ptr<Sound> decode(std::string bytes, bool loopForever, const std::string& debugName) override {
        if (bytes.empty()) return nullptr;
        if (!dev_->open) return std::make_shared<SilentSound>(loopForever);
        if (loopForever) {
            auto music = std::make_shared<MusicSound>(dev_, std::move(bytes), true);
            if (music->valid()) return music;
        } else {
            Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
            if (chunk) return std::make_shared<ChunkSound>(dev_, chunk, false);
        }
        console::write("2:[WARNING] Could not decode sound " + debugName + ": " + Mix_GetError());
        return nullptr;
    }

private:
    void open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            console::write(std::string("2:[WARNING] No audio device, the game runs silently: ") + SDL_GetError());
            return;
        }
        if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
            console::write(std::string("2:[WARNING] MP3 decoding is not available: ") + Mix_GetError());
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            console::write(std::string("2:[WARNING] No audio device, the game runs silently: ") + Mix_GetError());
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        Mix_AllocateChannels(16);
        dev_->open = true;
        setVolume(dev_->volume);
    }

    std::shared_ptr<Device> dev_;
};

}  // namespace

std::unique_ptr<engine::Audio> createAudio(bool tryOpen) { return std::make_unique<SdlAudio>(tryOpen); }

}  // namespace engine::sdl
