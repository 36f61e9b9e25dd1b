/*
 * Notes the time and place of the last pointer release on the stage and, when a screen is shown
 * soon after it, lays an invisible square over that place until the rest of the window has passed.
 * Without attach no release is noted, and screenShown then does nothing.
 */
#include "framework/DoubleTapGuard.hpp"

#include "engine/core/Scheduler.hpp"
#include "engine/display/Shape.hpp"
#include "engine/display/Stage.hpp"

namespace tavlora {

void DoubleTapGuard::attach(engine::Stage& stage) {
    if (stage_ == &stage) return;
    life_.reset();
    stage_ = &stage;
    life_.subscribe(stage.events(), engine::events::POINTER_UP, [this](engine::Event& e) {
        if (ignoring_) return;
        released_ = true;
        releasedAt_ = engine::Scheduler::global().nowMs();
        releasedPoint_ = e.stagePoint;
    });
}

void DoubleTapGuard::screenShown(engine::Node& overlayLayer) {
    if (!released_) return;
    // A release at 1000 ms and a screen shown at 1120 ms leave 1000 + 300 - 1120 = 180 ms of
    // cover.
    const std::int64_t left = releasedAt_ + WINDOW_MS - engine::Scheduler::global().nowMs();
    if (left <= 0) return;
    removeShield();
    shield_ = std::make_shared<engine::Node>();
    shield_->name = "doubletapshield";
    auto area = engine::Shape::create();
    area->graphics().beginFill(0x000000, 0.0);
    area->graphics().drawRect(releasedPoint_.x - REACH, releasedPoint_.y - REACH, 2 * REACH, 2 * REACH);
    area->graphics().endFill();
    shield_->addChild(area);
    overlayLayer.addChild(shield_);
    life_.callLater(left, [this] { removeShield(); });
}

void DoubleTapGuard::passKeyPress(bool on) {
    ignoring_ = on;
    // With the earlier finger release forgotten, a screen shown by the key's own press gets no
    // shield.
    if (on) released_ = false;
    if (shield_) shield_->setVisible(!on);
}

void DoubleTapGuard::removeShield() {
    if (shield_) shield_->removeFromParent();
    shield_.reset();
}

}  // namespace tavlora
