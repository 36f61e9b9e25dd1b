#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Lifetime.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "game/util/ConfigReader.hpp"

namespace engine { class Sound; }

namespace tavlora {

// Plays the game's music and effects from the main queue, honouring the music and effects
// switches of "SaveState.dat", and pauses the music while the app is in the background.
class SoundBox {
public:
    using SoundSource = std::function<std::shared_ptr<engine::Sound>(const std::string& key)>;

    static constexpr const char* SAVE_FILE = "SaveState.dat";

    // The game's sound box: sounds of the main queue, app notifications of the device.
    static SoundBox& instance();

    // `deviceEvents` carries "activate"/"deactivate"; `sounds` finds a sound by key.
    SoundBox(engine::EventDispatcher& deviceEvents, SoundSource sounds);
    ~SoundBox();
    SoundBox(const SoundBox&) = delete;
    SoundBox& operator=(const SoundBox&) = delete;

    bool effectsOn = true;
    bool musicOn = true;
    std::optional<std::string> currentmusic;
    ConfigReader reader;

    void playClick() { playFX("button"); }
    void playRight() { playFX("right_answer"); }
    void playWrong() { playFX("wrong_answer"); }
    void playFX(const std::string& key);
    void playMusic(std::string key);
    void stopMusic(std::optional<std::string> key);
    void reload();

private:
    SoundSource sounds_;
    void onDeactivate();
    void onActivate();
    engine::Lifetime life_;   // the device's listeners; the device may outlive the box or go first
};

}  // namespace tavlora
