#pragma once
#include <cstdint>

#include "engine/Lifetime.hpp"
#include "engine/display/Node.hpp"

namespace engine {
class Stage;
}

namespace tavlora {

// A tap that changes the screen must not go on to press what the new screen has under the same
// finger: a player who double-taps the menu's game-mode card would otherwise start a game in
// whatever language and level sits under it on the language selection, and a double tap on
// "back" would open the statistics. When a screen is shown within a double tap's time of the last
// release, a transparent shield covers a double tap's reach around that release on top of
// everything, until the double tap's time has passed. Presses elsewhere, and any press later,
// reach the new screen as usual.
class DoubleTapGuard {
public:
    static constexpr std::int64_t WINDOW_MS = 300;   // the usual double-tap time of phones
    static constexpr double REACH = 120;             // units each way around the release

    // Notes every release on `stage` from now on (once the game is on it).
    void attach(engine::Stage& stage);
    // Called when a screen has been shown: shields the spot of a release that was just made.
    void screenShown(engine::Node& overlayLayer);
    // While on, the shield lets presses through and releases are not noted: the back key presses
    // its button with a press and a release of its own, and a key is no finger that could tap
    // twice, nor the finger that made the last release.
    void passKeyPress(bool on);

    const engine::Node::Ptr& shield() const { return shield_; }

private:
    engine::Stage* stage_ = nullptr;
    bool released_ = false, ignoring_ = false;
    std::int64_t releasedAt_ = 0;
    engine::Point releasedPoint_{};
    engine::Node::Ptr shield_;
    void removeShield();
    engine::Lifetime life_;
};

}  // namespace tavlora
