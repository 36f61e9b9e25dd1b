/*
 * Checks that muting is remembered from one start of the app to the next. Each Start object plays
 * one run: it forgets the static mute flag, reopens the stored settings and attaches the plugin to
 * a new bus and audio device. The three runs share only the settings store, so whatever the second
 * and third know must have come from there.
 */
#include <gtest/gtest.h>

#include "../../support/ServiceTestEnv.hpp"
#include "engine/audio/Sound.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "framework/SimpleGameEvent.hpp"
#include "framework/plugins/PluginSettings.hpp"
#include "framework/plugins/PluginSound.hpp"

using tavlora::PluginSettings;
using tavlora::PluginSound;

namespace {
// Has no sound output and decodes nothing; it only remembers the last volume set, which is what
// the test reads.
struct VolumeOnlyAudio : engine::Audio {
    double vol = 1;
    bool available() const override { return false; }
    void setVolume(double v) override { vol = v; }
    double volume() const override { return vol; }
    std::shared_ptr<engine::Sound> decode(std::string, bool, const std::string&) override { return nullptr; }
};

// A start of the app as far as sound goes: fresh process state, the stored setting re-read.
struct Start {
    VolumeOnlyAudio audio;
    engine::EventDispatcher bus;
    Start() {
        // The flag is static and would carry over from the previous run. Cleared here, a true
        // after attach can only come from the stored setting. The audio device is made global
        // before attach, which already sets the volume from that setting.
        PluginSound::muted = false;
        PluginSettings::reopen();
        engine::Audio::setGlobal(&audio);
        PluginSound::attach(bus);
    }
    ~Start() { engine::Audio::setGlobal(nullptr); }
};
}  // namespace

TEST(PluginSound, MuteSurvivesARestartUntilUnmute) {
    ServiceTestEnv env;
    // Without a stored setting the first run must start with sound on.
    PluginSettings::reset();
    {
        Start first;
        EXPECT_FALSE(PluginSound::muted);
        EXPECT_EQ(first.audio.vol, 1);
        first.bus.dispatch(tavlora::SimpleGameEvent::MUTE);
        EXPECT_TRUE(PluginSound::muted);
        EXPECT_EQ(first.audio.vol, 0);
    }
    {
        Start second;  // silent from the beginning
        EXPECT_TRUE(PluginSound::muted);
        EXPECT_EQ(second.audio.vol, 0);
        second.bus.dispatch(tavlora::SimpleGameEvent::UNMUTE);
        EXPECT_FALSE(PluginSound::muted);
        EXPECT_EQ(second.audio.vol, 1);
        // Unmuting writes true over the stored false, so the third run starts with sound.
        EXPECT_TRUE(PluginSettings::getBool("sound_fx"));
    }
    {
        Start third;
        EXPECT_FALSE(PluginSound::muted);
        EXPECT_EQ(third.audio.vol, 1);
    }
}
