/*
 * Runs SoundBox against fake sounds, so its choices about playing, pausing and restarting can be
 * read from counters instead of heard. The fixture installs a temporary storage as the global one,
 * and box() hands SoundBox a lookup into the map of fakes and a dispatcher that plays the part of
 * the device. A test therefore writes switches with save(), calls the box or dispatches an event,
 * then checks the counters, currentmusic and the captured console lines.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>

#include "engine/audio/Sound.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/storage/Storage.hpp"
#include "game/screens/SoundBox.hpp"

using tavlora::SoundBox;

namespace {
// `on` drops only in pause(), because a fake never runs to its end; the -1 in lastFrom keeps
// "never played" apart from "played from 0".
struct CountingSound : engine::Sound {
    int plays = 0, pauses = 0;
    double lastFrom = -1;
    bool on = false;
    void play(double fromMs) override { ++plays, lastFrom = fromMs, on = true; }
    void pause() override { ++pauses, on = false; }
    bool playing() const override { return on; }
    bool loopForever() const override { return false; }
};

class SoundBoxTest : public ::testing::Test {
protected:
    // Must be declared before `storage`, which is constructed from it. The process id keeps test
    // processes that run at the same time out of each other's files.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tavlora-soundbox-" + std::to_string(::getpid()));
    engine::Storage storage{dir, dir};
    engine::EventDispatcher device;
    std::map<std::string, std::shared_ptr<CountingSound>> sounds;
    std::vector<std::string> console;

    void SetUp() override {
        for (const char* k : {"button", "main_menu", "right_answer", "wrong_answer"})
            sounds[k] = std::make_shared<CountingSound>();
        engine::Storage::setGlobal(&storage);
        // A run that died before TearDown may have left switches in a folder with the same process
        // id.
        storage.removePrivate(SoundBox::SAVE_FILE);
        engine::console::setSink([this](const std::string& l) { console.push_back(l); });
    }
    // The sink captures this fixture and the global pointer refers to its member, so both are
    // cleared before the fixture is destroyed.
    void TearDown() override {
        engine::console::setSink(nullptr);
        engine::Storage::setGlobal(nullptr);
        std::filesystem::remove_all(dir);
    }
    // Called by each test rather than in SetUp, so that a test can write the save file before the
    // box exists. The lookup captures the fixture, so the box must not outlive it.
    std::unique_ptr<SoundBox> box() {
        return std::make_unique<SoundBox>(device, [this](const std::string& k) -> std::shared_ptr<engine::Sound> {
            auto it = sounds.find(k);
            return it == sounds.end() ? nullptr : it->second;
        });
    }
    void save(const std::string& content) { storage.writePrivate(SoundBox::SAVE_FILE, content); }
};
}  // namespace

TEST_F(SoundBoxTest, WithoutSaveStateEverythingPlaysAndEffectsRestart) {
    auto b = box();
    EXPECT_TRUE(b->musicOn);
    EXPECT_TRUE(b->effectsOn);
    b->playClick();
    b->playClick();  // a second tap restarts the one click, never a second copy
    EXPECT_EQ(sounds["button"]->plays, 2);
    EXPECT_EQ(sounds["button"]->lastFrom, 0);
    b->playRight();
    b->playWrong();
    EXPECT_EQ(sounds["right_answer"]->plays, 1);
    EXPECT_EQ(sounds["wrong_answer"]->plays, 1);
    b->playFX("not_loaded");  // a missing sound is skipped
}

TEST_F(SoundBoxTest, SwitchesComeFromSaveState) {
    save("musicOn:0\r\neffectsOn:0\r\n");
    auto b = box();
    b->playMusic("main_menu");
    b->playClick();
    // Music refused by the switch is not remembered as current either.
    EXPECT_FALSE(b->currentmusic);
    EXPECT_EQ(sounds["main_menu"]->plays, 0);
    EXPECT_EQ(sounds["button"]->plays, 0);

    save("musicOn:1\r\neffectsOn:1\r\n");
    b->reload();
    b->playMusic("main_menu");
    EXPECT_EQ(b->currentmusic, "main_menu");
    save("musicOn:0\r\neffectsOn:1\r\n");
    b->reload();  // music switched off stops what plays
    EXPECT_FALSE(b->currentmusic);
    EXPECT_EQ(sounds["main_menu"]->pauses, 1);
}

TEST_F(SoundBoxTest, MusicStopsOnlyForItsOwnName) {
    auto b = box();
    b->playMusic("main_menu");
    // Neither another name nor an empty one may stop the music.
    b->stopMusic(std::string("button"));
    b->stopMusic(std::nullopt);
    EXPECT_EQ(b->currentmusic, "main_menu");
    b->playMusic("right_answer");  // a new music stops the old one first
    EXPECT_EQ(sounds["main_menu"]->pauses, 1);
    b->stopMusic(std::string("right_answer"));
    EXPECT_FALSE(b->currentmusic);
    EXPECT_FALSE(sounds["right_answer"]->on);
}

TEST_F(SoundBoxTest, BackgroundPausesMusicAndForegroundRestartsIt) {
    auto b = box();
    b->playMusic("main_menu");
    device.dispatch(engine::events::DEACTIVATE);
    EXPECT_FALSE(sounds["main_menu"]->on);
    EXPECT_EQ(b->currentmusic, "main_menu");  // remembered for the way back
    EXPECT_EQ(console.back(), "onDeactivate,main_menu");
    device.dispatch(engine::events::ACTIVATE);
    EXPECT_TRUE(sounds["main_menu"]->on);
    // One play from playMusic and one from ACTIVATE.
    EXPECT_EQ(sounds["main_menu"]->plays, 2);
    EXPECT_EQ(sounds["main_menu"]->lastFrom, 0);  // from its beginning
    EXPECT_EQ(b->currentmusic, "main_menu");

    b->stopMusic(std::string("main_menu"));
    device.dispatch(engine::events::DEACTIVATE);
    device.dispatch(engine::events::ACTIVATE);  // nothing was playing: nothing starts
    EXPECT_EQ(sounds["main_menu"]->plays, 2);
}
