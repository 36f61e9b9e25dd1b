#include "game/screens/DimOverlay.hpp"

#include <algorithm>

#include "framework/utils/Dimensions.hpp"

namespace tavlora {

DimOverlay::DimOverlay() {
    overlay_ = std::make_shared<engine::Node>();
    overlay_->name = "overlay";

    dim_ = engine::Shape::create();
    dim_->name = "dim";
    dim_->graphics().beginFill(0x000000, 0.8);
    dim_->graphics().drawRect(0, 0, Dimensions::W, Dimensions::H);
    dim_->graphics().endFill();
    overlay_->addChild(dim_);

    message_ = SimpleTextField::create(SimpleTextField::SHARED_STYLE, "center", true);
    message_->name = "message";
    message_->setWidth(Dimensions::W);
    engine::TextFormat f = message_->textFormat();
    f.color = 0xFFFFFF;
    message_->setFormat(f);
}

void DimOverlay::fitMessageToVisibleWidth() {
    // As wide as fits on both sides of the canvas centre line, so that it stays centred there.
    double half = std::min(Dimensions::CENTERX - Dimensions::LEFT, Dimensions::RIGHT - Dimensions::CENTERX);
    message_->setWidth(half > 0 && 2 * half < Dimensions::W ? 2 * half : Dimensions::W);
}

void DimOverlay::setMessage(const std::string& text) {
    message_->setHeight(Dimensions::H * MESSAGE_HEIGHT_SHARE);
    message_->setText(text);
    // A long translation in a narrow field may need more lines than the usual height holds.
    if (message_->textHeight() > message_->height()) message_->setHeight(message_->textHeight());
}

}  // namespace tavlora
