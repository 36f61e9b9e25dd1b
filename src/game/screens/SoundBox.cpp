#include "game/screens/SoundBox.hpp"

#include "engine/audio/Sound.hpp"
#include "engine/device/DeviceInfo.hpp"
#include "framework/SimpleGame.hpp"
#include "framework/utils/Trace.hpp"

namespace tavlora {

SoundBox& SoundBox::instance() {
    // One box per device: a new runtime (a new test) gets a new box. Never destroyed at exit:
    // sounds of a closed audio device are not to be touched then.
    static SoundBox* box = nullptr;
    static std::uint64_t device = 0;
    engine::DeviceInfo& now = engine::DeviceInfo::global();
    if (!box || device != now.instanceId) {
        delete box;
        device = now.instanceId;
        box = new SoundBox(now.events, [](const std::string& key) -> std::shared_ptr<engine::Sound> {
            auto item = SimpleGame::loader().getSound(key);
            return item ? item->sound() : nullptr;
        });
    }
    return *box;
}

SoundBox::SoundBox(engine::EventDispatcher& deviceEvents, SoundSource sounds) : sounds_(std::move(sounds)) {
    reload();
    life_.subscribe(deviceEvents, engine::events::DEACTIVATE, [this](engine::Event&) { onDeactivate(); });
    life_.subscribe(deviceEvents, engine::events::ACTIVATE, [this](engine::Event&) { onActivate(); });
}

SoundBox::~SoundBox() = default;

void SoundBox::playFX(const std::string& key) {
    if (!effectsOn) return;
    // Playing from 0 restarts a sound that is still playing: quick taps never stack copies.
    if (auto s = sounds_(key)) s->play(0);
}

void SoundBox::playMusic(std::string key) {
    if (!musicOn) return;
    if (currentmusic) stopMusic(currentmusic);
    currentmusic = key;
    if (auto s = sounds_(key)) s->play(0);
}

void SoundBox::stopMusic(std::optional<std::string> key) {
    if (!key || key != currentmusic) return;
    currentmusic.reset();
    if (auto s = sounds_(*key)) s->pause();
}

void SoundBox::reload() {
    reader = ConfigReader();
    reader.readConfig(SAVE_FILE);
    musicOn = reader.tryGetBool("musicOn", true);
    effectsOn = reader.tryGetBool("effectsOn", true);
    if (!musicOn) stopMusic(currentmusic);
}

void SoundBox::onDeactivate() {
    Trace("onDeactivate", currentmusic.value_or(""));
    // Keep the name so that coming back restarts the same music.
    if (currentmusic)
        if (auto s = sounds_(*currentmusic)) s->pause();
}

void SoundBox::onActivate() {
    if (currentmusic) playMusic(*currentmusic);
}

}  // namespace tavlora
