#include "game/screens/SoundBox.hpp"

#include "engine/assets/AssetItem.hpp"
#include "engine/audio/Sound.hpp"
#include "engine/device/DeviceInfo.hpp"
#include "framework/SimpleGame.hpp"
#include "framework/utils/Trace.hpp"

namespace tavlora {

SoundBox& SoundBox::instance() {
    static SoundBox box(engine::DeviceInfo::global().events, [](const std::string& key) -> std::shared_ptr<engine::Sound> {
        auto item = SimpleGame::loader().getSound(key);
        return item ? item->sound() : nullptr;
    });
    return box;
}

SoundBox::SoundBox(engine::EventDispatcher& deviceEvents, SoundSource sounds)
    : deviceEvents_(deviceEvents), sounds_(std::move(sounds)) {
    reload();
    deviceEvents_.subscribe(engine::events::DEACTIVATE, [this](engine::Event&) { onDeactivate(); }, this);
    deviceEvents_.subscribe(engine::events::ACTIVATE, [this](engine::Event&) { onActivate(); }, this);
}

SoundBox::~SoundBox() {
    deviceEvents_.unsubscribe(engine::events::DEACTIVATE, this);
    deviceEvents_.unsubscribe(engine::events::ACTIVATE, this);
}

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
