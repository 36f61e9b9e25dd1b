#pragma once
#include <string_view>

#include "engine/Lifetime.hpp"

namespace engine {
class Node;
class Stage;
}

namespace tavlora {

class DoubleTapGuard;
class SimpleGame;

// The back key of the device (Escape on a desktop keyboard, the Android back key) presses the
// back button of whatever is in front: the popup if one is open, otherwise the current screen.
// It is pressed as a tap on its centre would press it, so the screen's own tap handler runs (click
// sound, analytics, press animation, then its action), and something covering the button (an
// overlay, an advertisement) takes the press instead, as it would take a finger. A screen without
// a back button (the menu) is left alone. A key pressed while a screen is still on its way in
// (its pictures loading, or shown and not yet started) presses that screen's back button once it
// has started, and the double-tap shield (DoubleTapGuard) never takes a key's press.
class BackKey {
public:
    // Key names the runtime and the driver use for the back key.
    static bool isBackKey(std::string_view key);

    // `guard`, if given, is told to leave the back key's own press and release out.
    explicit BackKey(SimpleGame& game, DoubleTapGuard* guard = nullptr);
    // Listens to the key presses of `stage` from now on (once the game is on it).
    void attach(engine::Stage& stage);
    // Presses the back button in front, if there is one; true when one was pressed. While a
    // screen is on its way in, the press waits until it has started (one press, however many
    // keys came meanwhile); true then too.
    bool press();
    // The game tells it when the screen or popup in front has started.
    void frontStarted();

private:
    bool waiting_ = false;
    SimpleGame& game_;
    DoubleTapGuard* guard_;
    engine::Stage* stage_ = nullptr;
    engine::Lifetime life_;
};

}  // namespace tavlora
