#include "engine/platform/sdl/SdlAudio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/SilentAudio.hpp"
#include "engine/core/Console.hpp"
#include "engine/platform/SharedLibrary.hpp"
#include "engine/platform/Threads.hpp"

namespace engine::sdl {

namespace {

// SDL_mixer is opened with the device, not linked: with its decoders it brings some thirty
// libraries, whose loading cost every start about 4 ms before main() even when no sound plays.
struct MixApi {
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_GetChunk) GetChunk = nullptr;
    decltype(&Mix_LoadMUS_RW) LoadMUS_RW = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_PauseMusic) PauseMusic = nullptr;
    decltype(&Mix_PausedMusic) PausedMusic = nullptr;
    decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
    decltype(&Mix_SetMusicPosition) SetMusicPosition = nullptr;
    std::string error;  // why it could not be loaded (empty: loaded)
};

// Loaded once, on whichever thread first opens a device; never unloaded.
const MixApi& mixer() {
    static const MixApi api = [] {
        MixApi m;
#ifdef __EMSCRIPTEN__
        // The web build links SDL_mixer: no libraries are opened at run time there.
        m.Init = Mix_Init, m.Quit = Mix_Quit, m.OpenAudio = Mix_OpenAudio, m.CloseAudio = Mix_CloseAudio;
        m.AllocateChannels = Mix_AllocateChannels, m.Volume = Mix_Volume, m.VolumeMusic = Mix_VolumeMusic;
        m.LoadWAV_RW = Mix_LoadWAV_RW, m.FreeChunk = Mix_FreeChunk, m.PlayChannelTimed = Mix_PlayChannelTimed;
        m.HaltChannel = Mix_HaltChannel, m.Playing = Mix_Playing, m.GetChunk = Mix_GetChunk;
        m.LoadMUS_RW = Mix_LoadMUS_RW, m.FreeMusic = Mix_FreeMusic, m.PlayMusic = Mix_PlayMusic;
        m.HaltMusic = Mix_HaltMusic, m.PauseMusic = Mix_PauseMusic, m.PausedMusic = Mix_PausedMusic;
        m.PlayingMusic = Mix_PlayingMusic, m.SetMusicPosition = Mix_SetMusicPosition;
        return m;
#endif
        dl::SharedLibrary lib("libSDL2_mixer-2.0.so.0");
        lib.bind("Mix_Init", m.Init).bind("Mix_Quit", m.Quit).bind("Mix_OpenAudio", m.OpenAudio);
        lib.bind("Mix_CloseAudio", m.CloseAudio).bind("Mix_AllocateChannels", m.AllocateChannels);
        lib.bind("Mix_Volume", m.Volume).bind("Mix_VolumeMusic", m.VolumeMusic);
        lib.bind("Mix_LoadWAV_RW", m.LoadWAV_RW).bind("Mix_FreeChunk", m.FreeChunk);
        lib.bind("Mix_PlayChannelTimed", m.PlayChannelTimed).bind("Mix_HaltChannel", m.HaltChannel);
        lib.bind("Mix_Playing", m.Playing).bind("Mix_GetChunk", m.GetChunk);
        lib.bind("Mix_LoadMUS_RW", m.LoadMUS_RW).bind("Mix_FreeMusic", m.FreeMusic);
        lib.bind("Mix_PlayMusic", m.PlayMusic).bind("Mix_HaltMusic", m.HaltMusic);
        lib.bind("Mix_PauseMusic", m.PauseMusic).bind("Mix_PausedMusic", m.PausedMusic);
        lib.bind("Mix_PlayingMusic", m.PlayingMusic).bind("Mix_SetMusicPosition", m.SetMusicPosition);
        m.error = lib.whyNot("SDL_mixer");
        return m;
    }();
    return api;
}

// The mixer runs at 32 kHz: the menu music is recorded at 32 kHz, so it streams without being
// resampled on every buffer (at 44.1 kHz resampling was half the cost of playing it), and the
// effects, converted once when first played, hold nothing above 16 kHz (below -84 dB). A buffer
// of 1024 frames is 32 ms: about 31 mixer wake-ups a second while the menu rests with its music,
// and a tap's sound starts within one buffer plus the sound server's own latency.
constexpr int kMixRate = 32000;
constexpr int kMixFrames = 1024;

// The outcome of opening the device, written by whichever thread opens it.
struct Opening {
    bool ok = false;
    std::vector<std::string> warnings;
};

Opening openDevice() {
    Opening o;
    const MixApi& mix = mixer();
    if (!mix.error.empty()) {
        o.warnings.push_back("2:[WARNING] No sound, the game runs silently: " + mix.error);
        return o;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        o.warnings.push_back(std::string("2:[WARNING] No audio device, the game runs silently: ") + SDL_GetError());
        return o;
    }
    if ((mix.Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        o.warnings.push_back(std::string("2:[WARNING] MP3 decoding is not available: ") + Mix_GetError());
    if (mix.OpenAudio(kMixRate, MIX_DEFAULT_FORMAT, 2, kMixFrames) != 0) {
        o.warnings.push_back(std::string("2:[WARNING] No audio device, the game runs silently: ") + Mix_GetError());
        mix.Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return o;
    }
    mix.AllocateChannels(16);
    o.ok = true;
    return o;
}

// Cheap recognition of the formats SDL_mixer decodes, so a file that is no sound fails when it
// is loaded although its decoding waits for its first play.
bool looksLikeSound(const std::string& b) {
    auto starts = [&](const char* magic) { return b.compare(0, std::strlen(magic), magic) == 0; };
    if (starts("ID3") || starts("OggS") || starts("fLaC") || starts("FORM")) return true;
    if (starts("RIFF")) return b.size() >= 12 && b.compare(8, 4, "WAVE") == 0;
    // An MPEG audio frame header: eleven set sync bits.
    return b.size() >= 2 && static_cast<unsigned char>(b[0]) == 0xff && (static_cast<unsigned char>(b[1]) & 0xe0) == 0xe0;
}

class MixSound;

// Shared by the audio object and its sounds, so a sound that outlives the device stays harmless.
// Only the main thread touches it.
struct Device {
    bool open = false;    // a device is open and ready to play
    bool closed = false;  // the audio object is gone; nothing opens any more
    double volume = 1;
    const Sound* currentMusic = nullptr;
    // Live sounds, so that closing the device frees their mixer data while the decoders are
    // still loaded (sounds held by static asset queues die after the device), and so music
    // asked for before the device opened can start once it does.
    std::set<MixSound*> sounds;
};

int mixVolume(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME)); }

// The encoded bytes are kept until the first play decodes them: decoding every sound as it
// arrives cost the main thread about a millisecond per effect during start-up.
class MixSound : public Sound {
public:
    MixSound(std::shared_ptr<Device> dev, std::string bytes, std::string name)
        : dev_(std::move(dev)), bytes_(std::move(bytes)), name_(std::move(name)) {
        dev_->sounds.insert(this);
    }
    ~MixSound() override { dev_->sounds.erase(this); }
    virtual void release() = 0;
    virtual void deviceOpened() {}

protected:
    const MixApi& mix() const { return mixer(); }
    void undecodable() {
        console::write("2:[WARNING] Could not decode sound " + name_ + ": " + Mix_GetError());
        bytes_.clear();
        bytes_.shrink_to_fit();
    }
    std::shared_ptr<Device> dev_;
    std::string bytes_;
    std::string name_;
};

class ChunkSound final : public MixSound {
public:
    using MixSound::MixSound;
    ~ChunkSound() override { release(); }
    void release() override {
        if (!chunk_) return;
        if (dev_->open && ownsChannel()) mix().HaltChannel(channel_);
        mix().FreeChunk(chunk_);
        chunk_ = nullptr;
    }
    void play(double) override {
        if (!dev_->open || !decoded()) return;
        // Restart rather than overlap a second copy of the same sound.
        if (ownsChannel()) mix().HaltChannel(channel_);
        channel_ = mix().PlayChannelTimed(-1, chunk_, 0, -1);
        if (channel_ >= 0) mix().Volume(channel_, mixVolume(dev_->volume));
    }
    void pause() override {
        if (dev_->open && ownsChannel()) mix().HaltChannel(channel_);
    }
    bool playing() const override { return dev_->open && ownsChannel(); }
    bool loopForever() const override { return false; }

private:
    bool decoded() {
        if (chunk_ || bytes_.empty()) return chunk_ != nullptr;
        chunk_ = mix().LoadWAV_RW(SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size())), 1);
        if (!chunk_) return undecodable(), false;
        bytes_.clear();  // the chunk holds its own samples
        bytes_.shrink_to_fit();
        return true;
    }
    bool ownsChannel() const {
        return chunk_ && channel_ >= 0 && mix().Playing(channel_) && mix().GetChunk(channel_) == chunk_;
    }
    Mix_Chunk* chunk_ = nullptr;
    int channel_ = -1;
};

class MusicSound final : public MixSound {
public:
    using MixSound::MixSound;
    ~MusicSound() override { release(); }
    void release() override {
        wanted_ = false;
        if (dev_->open && dev_->currentMusic == this) mix().HaltMusic();
        if (dev_->currentMusic == this) dev_->currentMusic = nullptr;
        if (music_) mix().FreeMusic(music_);
        music_ = nullptr;
    }
    void play(double fromMs) override {
        if (dev_->closed) return;
        if (!dev_->open) {
            // Music asked for while the device is still opening starts when it opens.
            wanted_ = true;
            wantedFromMs_ = fromMs;
            return;
        }
        if (!opened()) return;
        mix().HaltMusic();
        dev_->currentMusic = this;
        if (mix().PlayMusic(music_, -1) != 0) {
            dev_->currentMusic = nullptr;
            return;
        }
        mix().VolumeMusic(mixVolume(dev_->volume));
        if (fromMs > 0) mix().SetMusicPosition(fromMs / 1000.0);
    }
    void pause() override {
        wanted_ = false;
        if (dev_->open && dev_->currentMusic == this) mix().PauseMusic();
    }
    bool playing() const override {
        return dev_->open && dev_->currentMusic == this && mix().PlayingMusic() && !mix().PausedMusic();
    }
    bool loopForever() const override { return true; }
    void deviceOpened() override {
        if (!wanted_) return;
        wanted_ = false;
        play(wantedFromMs_);
    }

private:
    bool opened() {
        if (music_ || bytes_.empty()) return music_ != nullptr;
        // The stream reads from bytes_ for as long as the music lives.
        music_ = mix().LoadMUS_RW(SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size())), 1);
        if (!music_) undecodable();
        return music_ != nullptr;
    }
    Mix_Music* music_ = nullptr;
    bool wanted_ = false;
    double wantedFromMs_ = 0;
};

class SdlAudio final : public DeferredAudio {
public:
    // `post` null: opens the device now, on this thread (or not at all when !tryOpen).
    // Otherwise the device opens on a worker from startOpening() on.
    SdlAudio(bool tryOpen, AudioPoster post) : dev_(std::make_shared<Device>()), post_(std::move(post)) {
        if (!tryOpen) {
            dev_->closed = true;
            return;
        }
        if (post_) opening_ = true;
        else adopt(openDevice());
    }

    void startOpening() override {
        if (!opening_ || worker_.joinable() || finished_.load()) return;
        if constexpr (!platform::kWorkerThreads) {
            // No worker: the device opens here, on the main thread.
            result_ = openDevice();
            finished_.store(true, std::memory_order_release);
            settle();
            return;
        }
        std::weak_ptr<Device> weak = dev_;
        worker_ = std::thread([this, post = post_, weak] {
            result_ = openDevice();
            finished_.store(true, std::memory_order_release);
            // The audio object may be gone by the time this runs: then `weak` has expired, or
            // the device was marked closed before the audio object died.
            post([this, weak] {
                if (auto dev = weak.lock(); dev && !dev->closed) settle();
            });
        });
    }

    ~SdlAudio() override {
        if (worker_.joinable()) worker_.join();
        if (opening_) settle();
        dev_->closed = true;
        if (!opened_) return;
        const MixApi& mix = mixer();
        mix.HaltChannel(-1);
        mix.HaltMusic();
        for (MixSound* s : dev_->sounds) s->release();
        dev_->open = false;
        dev_->currentMusic = nullptr;
        mix.CloseAudio();
        mix.Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool available() const override { return dev_->open; }
    void setVolume(double v) override {
        dev_->volume = std::clamp(v, 0.0, 1.0);
        settleIfFinished();
        if (dev_->open) applyVolume();
    }
    double volume() const override { return dev_->volume; }

    std::shared_ptr<Sound> decode(std::string bytes, bool loopForever, const std::string& debugName) override {
        if (bytes.empty()) return nullptr;
        settleIfFinished();
        // Once no device can open, sounds need no decoder at all.
        if (dev_->closed && !dev_->open) return std::make_shared<SilentSound>(loopForever);
        if (!looksLikeSound(bytes)) {
            console::write("2:[WARNING] Could not decode sound " + debugName + ": not a known sound format");
            return nullptr;
        }
        if (loopForever) return std::make_shared<MusicSound>(dev_, std::move(bytes), debugName);
        return std::make_shared<ChunkSound>(dev_, std::move(bytes), debugName);
    }

private:
    void settleIfFinished() {
        if (opening_ && finished_.load(std::memory_order_acquire)) settle();
    }
    // On the main thread, once the worker has finished: takes over its outcome.
    void settle() {
        if (!opening_) return;
        if (worker_.joinable()) worker_.join();
        opening_ = false;
        adopt(std::move(result_));
    }
    void adopt(Opening o) {
        for (const auto& w : o.warnings) console::write(w);
        opened_ = o.ok;
        if (!o.ok) {
            dev_->closed = true;  // silent from now on
            return;
        }
        dev_->open = true;
        applyVolume();
        // Copied: starting one music may stop another, which changes no membership, but be safe.
        std::vector<MixSound*> live(dev_->sounds.begin(), dev_->sounds.end());
        for (MixSound* s : live) s->deviceOpened();
    }
    void applyVolume() {
        mixer().Volume(-1, mixVolume(dev_->volume));
        mixer().VolumeMusic(mixVolume(dev_->volume));
    }

    std::shared_ptr<Device> dev_;
    AudioPoster post_;
    bool opening_ = false;  // a worker is (or was) opening the device and nothing took it over yet
    bool opened_ = false;   // this object opened the device and must close it
    std::thread worker_;
    std::atomic<bool> finished_{false};
    Opening result_;        // written by the worker before finished_
};

}  // namespace

std::unique_ptr<engine::Audio> createAudio(bool tryOpen) { return std::make_unique<SdlAudio>(tryOpen, nullptr); }

std::unique_ptr<DeferredAudio> createDeferredAudio(AudioPoster post) {
    return std::make_unique<SdlAudio>(true, std::move(post));
}

}  // namespace engine::sdl
