#pragma once
#include "framework/Plugin.hpp"

namespace engine { class EventDispatcher; }

namespace tavlora {

// Silences the whole app on "mute" and restores it on "unmute" (both on the bus), and remembers
// the state in the setting "sound_fx" so the next start begins silent too.
class PluginSound : public Plugin {
public:
    static constexpr const char* SETTING = "sound_fx";

    explicit PluginSound(SimpleGame& game);

    static bool muted;
    SimpleGame* game = nullptr;

    // Subscribes to "mute"/"unmute" on `bus` and applies the stored state.
    static void attach(engine::EventDispatcher& bus);
    static void mute();
    static void unmute();
};

}  // namespace tavlora
