/*
 * Ties the bus's mute and unmute events to the global volume, the muted flag and the stored
 * setting, which mute() and unmute() change together.
 */
#include "framework/plugins/PluginSound.hpp"

#include "engine/audio/Sound.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "framework/SimpleGame.hpp"
#include "framework/SimpleGameEvent.hpp"
#include "framework/plugins/PluginSettings.hpp"

namespace tavlora {

bool PluginSound::muted = false;

PluginSound::PluginSound(SimpleGame& g) : game(&g) {
    // Cleared before attach(), which may set it again from the stored setting.
    muted = false;
    attach(SimpleGame::events());
}

void PluginSound::attach(engine::EventDispatcher& bus) {
    bus.subscribe(SimpleGameEvent::MUTE, [](engine::Event&) { mute(); }, &muted);
    bus.subscribe(SimpleGameEvent::UNMUTE, [](engine::Event&) { unmute(); }, &muted);
    // getBool is false for an unset value too, so the hasBool test keeps a first start from being
    // muted.
    if (PluginSettings::hasBool(SETTING) && !PluginSettings::getBool(SETTING)) mute();
}

void PluginSound::mute() {
    engine::Audio::global().setVolume(0);
    muted = true;
    PluginSettings::setBool(SETTING, false);
}

void PluginSound::unmute() {
    engine::Audio::global().setVolume(1);
    muted = false;
    PluginSettings::setBool(SETTING, true);
}

}  // namespace tavlora
