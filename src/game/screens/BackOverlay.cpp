#include "game/screens/BackOverlay.hpp"

#include <algorithm>

#include "framework/SimpleGame.hpp"
#include "framework/SimpleGameEvent.hpp"
#include "framework/plugins/PluginAnalytics.hpp"
#include "framework/utils/Dimensions.hpp"
#include "framework/utils/l.hpp"
#include "game/screens/PressFeedback.hpp"
#include "game/util/SpriteUtil.hpp"

namespace tavlora {

BackOverlay::BackOverlay(const SimpleLoader& loader) {
    yes_ = SpriteUtil::CreateBmpSprite("menubutton", "button_menu", loader);
    no_ = SpriteUtil::CreateBmpSprite("menubutton", "button_menu", loader);
    yesText_ = makeCaption(*yes_);
    noText_ = makeCaption(*no_);

    overlay_->addChild(message_);
    overlay_->addChild(no_);
    overlay_->addChild(yes_);
    overlay_->setVisible(false);

    // A tap on a caption bubbles to its button; taps on the dim area and the message do nothing.
    // No tap on the overlay goes on to the screen below: its own menu button may share the name
    // of "yes" and "no", and "no" would close the overlay only for the same tap to reopen it.
    life_.subscribe(no_->events(), engine::events::TAP, [this](engine::Event& e) {
        e.stopPropagation();
        onNo();
    });
    life_.subscribe(yes_->events(), engine::events::TAP, [this](engine::Event& e) {
        e.stopPropagation();
        onYes();
    });
    life_.subscribe(overlay_->events(), engine::events::TAP, [](engine::Event& e) { e.stopPropagation(); });
}

std::shared_ptr<SimpleTextField> BackOverlay::makeCaption(engine::Node& button) {
    auto t = SimpleTextField::create(SimpleTextField::SHARED_STYLE, "center");
    t->name = "text";
    t->setWidth(button.width());
    button.addChild(t);
    return t;
}

void BackOverlay::doLayout(RelFrame& frame) {
    fitMessageToVisibleWidth();
    laidOutY_.reset();
    const double cx = Dimensions::CENTERX, cy = Dimensions::CENTERY;
    frame.placeRelToXAndY(message_, cx, cy, 19, 0, 20, -100);
    frame.placeRelToXAndY(yes_, cx, cy, 0, 100, 3, 150);
    frame.placeXYRelToTargetAsChild(yesText_, yes_, 4, 0, 4, 0);
    frame.placeRelToXAndY(no_, cx, cy, 1, 100, 3, 150);
    frame.placeXYRelToTargetAsChild(noText_, no_, 4, 0, 4, 0);
}

void BackOverlay::Translate() {
    setMessage(l("general.backwarning"));
    liftMessageAboveButtons();
    yesText_->setText(l("general.yes"));
    noText_->setText(l("general.no"));
    centreCaption(*yesText_, *yes_);
    centreCaption(*noText_, *no_);
}

void BackOverlay::liftMessageAboveButtons() {
    // The layout leaves room for two lines above the buttons; a question that wraps to three
    // (a narrow visible area, a long translation) moves up instead of running behind them.
    if (!laidOutY_) laidOutY_ = message_->y();
    double lowestTop = yes_->y() - BUTTON_GAP - message_->textHeight();
    message_->setY(std::min(*laidOutY_, lowestTop));
}

void BackOverlay::centreCaption(SimpleTextField& text, const engine::Node& button) {
    // One line of the 80-unit font is taller than the button picture: a field of a new field's
    // height would cut off its lower part. Size it to its line and centre that on the picture.
    if (button.numChildren() == 0 || button.getChildAt(0).get() == &text) return;
    const engine::Node& picture = *button.getChildAt(0);
    text.setHeight(text.textHeight());
    text.setY(picture.y() + (picture.height() - text.height()) / 2);
}

void BackOverlay::Show() { setShown(true); }

void BackOverlay::Hide() { setShown(false); }

void BackOverlay::onNo() {
    PressFeedback::press(no_);
    setShown(false);
}

void BackOverlay::onYes() {
    // The same category in every game mode.
    PluginAnalytics::event("SpellingPlayer", "MainMenuClick");
    PressFeedback::press(yes_);
    setShown(false);
    SimpleGame::events().dispatch(SimpleGameEvent::GOTO_MENU);
}

}  // namespace tavlora
