#include "game/screens/DimOverlay.hpp"

#include <algorithm>

#include "framework/utils/Dimensions.hpp"

namespace tavlora {

DimOverlay::DimOverlay() {
    overlay_ = std::make_shared<engine::Node>();
    overlay_->name = "overlay";

    dim_ = engine::Shape::create();
    dim_->name = "dim";
    dim_->graphics().beginFill(0x000000, DIM_ALPHA);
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

void DimOverlay::setShown(bool shown) {
    overlay_->setVisible(shown);
    if (onShownChanged) onShownChanged();
}

std::uint32_t DimOverlay::dimmed(std::uint32_t rgb) {
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const double channel = static_cast<double>((rgb >> shift) & 0xff) * (1 - DIM_ALPHA);
        out |= static_cast<std::uint32_t>(channel + 0.5) << shift;
    }
    return out;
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
