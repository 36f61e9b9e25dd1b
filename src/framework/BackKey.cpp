#include "framework/BackKey.hpp"

#include "engine/display/Stage.hpp"
#include "framework/DoubleTapGuard.hpp"
#include "framework/SimpleGame.hpp"

namespace tavlora {

bool BackKey::isBackKey(std::string_view key) { return key == "Escape" || key == "AC Back" || key == "Back"; }

BackKey::BackKey(SimpleGame& game, DoubleTapGuard* guard) : game_(game), guard_(guard) {}

void BackKey::attach(engine::Stage& stage) {
    if (stage_ == &stage) return;
    life_.reset();
    stage_ = &stage;
    life_.subscribe(stage.events(), engine::events::KEY_DOWN, [this](engine::Event& e) {
        if (isBackKey(e.key)) press();
    });
}

bool BackKey::press() {
    // A screen on its way in (loading, or shown and not yet started) gets the key once it has
    // started: the player pressed it to leave what they just opened.
    if (game_.screenChanging()) {
        waiting_ = true;
        return true;
    }
    waiting_ = false;
    SimpleScreen* front = game_.currentPopup ? game_.currentPopup.get() : game_.currentScreen.get();
    if (!front || !stage_) return false;
    engine::Node* button = front->backButton();
    if (!button) return false;
    engine::Rect b = button->boundsIn(nullptr);
    engine::Point centre = stage_->canvasToScreen().apply(engine::Point{b.x + b.w / 2, b.y + b.h / 2});
    if (guard_) guard_->passKeyPress(true);
    stage_->pointerDown(centre);
    stage_->pointerUp(centre);
    if (guard_) guard_->passKeyPress(false);
    return true;
}

void BackKey::frontStarted() {
    if (waiting_) press();
}

}  // namespace tavlora
