#include "game/screens/HelpOverlay.hpp"

#include "framework/utils/Dimensions.hpp"
#include "framework/utils/l.hpp"
#include "game/util/ConfigReader.hpp"

namespace tavlora {

HelpOverlay::HelpOverlay(const SimpleLoader&, std::string key) : key_(std::move(key)) {
    overlay_->addChild(message_);
    ConfigReader state;
    state.readConfig(STATE_FILE);
    if (state.tryGet(key_ + CLOSED_SUFFIX, "") == "1") overlay_->setVisible(false);
    // Anywhere on the overlay, the message included; the tap that closes it ends there and does
    // not press what the screen below has under it.
    life_.subscribe(overlay_->events(), engine::events::TAP, [this](engine::Event& e) {
        e.stopPropagation();
        onTap();
    });
}

void HelpOverlay::doLayout(RelFrame& frame) {
    fitMessageToVisibleWidth();
    frame.placeRelToXAndY(message_, Dimensions::CENTERX, Dimensions::CENTERY, 19, 0, 20, 0);
}

void HelpOverlay::Translate() {
    setMessage(l(key_));
}

void HelpOverlay::onTap() {
    setShown(false);
    // Read afresh: another mode's help may have been closed since this overlay was made.
    ConfigReader state;
    state.readConfig(STATE_FILE);
    state.setValue(key_ + CLOSED_SUFFIX, "1");
    state.SaveConfig(STATE_FILE, state.GetSave());
}

}  // namespace tavlora
