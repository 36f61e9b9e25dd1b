#include "engine/platform/sdl/SdlAudio.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/Clock.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/storage/Storage.hpp"

namespace {
std::string beep() { return *engine::Storage::readFile(TAVLORA_FIXTURES_DIR "/engine/assets/beep.mp3"); }

struct QuietConsole {
    std::vector<std::string> lines;
    QuietConsole() {
        engine::console::setSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~QuietConsole() { engine::console::setSink({}); }
};
}  // namespace

TEST(SdlAudio, WithoutADeviceEverythingIsSilentAndHarmless) {
    {
        QuietConsole console;
        const char* was = std::getenv("SDL_AUDIODRIVER");
        const std::string saved = was ? was : "";
        ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);  // as on a machine without sound
        auto failed = engine::sdl::createAudio(true);
        EXPECT_FALSE(failed->available());
        EXPECT_EQ(console.lines.size(), 1u);
        if (was) ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        else ::unsetenv("SDL_AUDIODRIVER");
    }
    auto audio = engine::sdl::createAudio(false);
    EXPECT_FALSE(audio->available());
    audio->setVolume(3);
    EXPECT_DOUBLE_EQ(audio->volume(), 1);
    auto sound = audio->decode(beep(), true, "music");
    ASSERT_TRUE(sound);  // lookups still find a sound; it just makes no noise
    sound->play(0);
    sound->pause();
    EXPECT_TRUE(sound->loopForever());
    EXPECT_EQ(audio->decode("", false, "empty"), nullptr);
}

TEST(SdlAudio, DecodesMp3AndPlaysRestartsAndPausesOnARealMixer) {
    // SDL's dummy driver opens without sound hardware, so the mixer path runs on any machine.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    QuietConsole console;
    auto audio = engine::sdl::createAudio(true);
    ASSERT_TRUE(audio->available());
    audio->setVolume(0.5);
    EXPECT_DOUBLE_EQ(audio->volume(), 0.5);

    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "streamed music" : "effect");
        auto sound = audio->decode(beep(), loop, "beep");
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->loopForever(), loop);
        EXPECT_FALSE(sound->playing());
        sound->play(0);
        EXPECT_TRUE(sound->playing());
        sound->play(0);  // a restart, still one sound
        EXPECT_TRUE(sound->playing());
        sound->pause();
        EXPECT_FALSE(sound->playing());
    }
    EXPECT_EQ(audio->decode("definitely not audio data", false, "junk"), nullptr);
    EXPECT_EQ(console.lines.size(), 1u);  // one line for the undecodable sound

    // Sounds held by long-lived queues outlive the device: afterwards they are silent, not fatal.
    auto music = audio->decode(beep(), true, "music");
    auto effect = audio->decode(beep(), false, "effect");
    music->play(0);
    audio.reset();
    EXPECT_FALSE(music->playing());
    music->play(0);
    effect->play(0);
    effect->pause();
    EXPECT_FALSE(effect->playing());
}

TEST(SdlAudio, DeferredDeviceOpensOnAWorkerAndThenStartsTheMusicAskedFor) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    QuietConsole console;
    engine::VirtualClock clock;
    engine::Scheduler scheduler(clock);
    {
        // Never started: silent, and gone without waiting for anything.
        auto idle = engine::sdl::createDeferredAudio(scheduler.poster());
        auto s = idle->decode(beep(), false, "beep");
        ASSERT_TRUE(s);
        s->play(0);
        EXPECT_FALSE(s->playing());
        EXPECT_FALSE(idle->available());
    }
    auto audio = engine::sdl::createDeferredAudio(scheduler.poster());
    audio->setVolume(0.25);
    auto music = audio->decode(beep(), true, "music");
    auto effect = audio->decode(beep(), false, "effect");
    ASSERT_TRUE(music && effect);
    EXPECT_EQ(audio->decode("definitely not audio data", true, "junk"), nullptr);
    music->play(0);
    effect->play(0);
    EXPECT_FALSE(audio->available());
    EXPECT_FALSE(music->playing());
    EXPECT_FALSE(effect->playing());  // an effect before the device is simply not heard

    audio->startOpening();
    audio->startOpening();  // once only
    // The outcome arrives through the scheduler, on this thread.
    for (int i = 0; i < 2000 && !audio->available(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        scheduler.advanceFrame();
    }
    ASSERT_TRUE(audio->available());
    EXPECT_DOUBLE_EQ(audio->volume(), 0.25);
    EXPECT_TRUE(music->playing());
    EXPECT_FALSE(effect->playing());
    effect->play(0);  // decoded now, on its first play with a device
    EXPECT_TRUE(effect->playing());
    music->pause();
    EXPECT_FALSE(music->playing());
    EXPECT_EQ(console.lines.size(), 1u);  // the junk only
    audio.reset();
    scheduler.advanceFrame();  // nothing left behind that touches the gone audio
    music->play(0);
    EXPECT_FALSE(music->playing());
}
