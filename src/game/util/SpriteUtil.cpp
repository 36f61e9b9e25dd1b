/*
 * Wraps loaded pictures in named container nodes and scales nodes about their centre, with both
 * public scaling methods going through scaleAboutCentre.
 */
#include "game/util/SpriteUtil.hpp"

#include <cmath>

#include "engine/display/Bitmap.hpp"
#include "framework/utils/Trace.hpp"

namespace tavlora {

std::shared_ptr<engine::Node> SpriteUtil::CreateBmpSprite(const std::string& name, const std::string& image,
                                                          const SimpleLoader& loader) {
    auto sprite = std::make_shared<engine::Node>();
    sprite->name = name;
    if (auto bmp = loader.getImage(image, true)) {
        bmp->setPosition(0, 0);
        sprite->addChild(bmp);
    } else {
        Trace("null " + image + " " + name);
    }
    return sprite;
}

// A null sprite comes back as null, so the caller must still check for it.
std::shared_ptr<engine::Node> SpriteUtil::picture(const std::shared_ptr<engine::Node>& sprite) {
    if (sprite && sprite->numChildren() > 0) {
        auto first = sprite->getChildAt(0);
        if (std::dynamic_pointer_cast<engine::Bitmap>(first)) return first;
    }
    return sprite;
}

// The nudge away from zero is tiny: 23.999999999999996 becomes 24, while 23.9 still gives 23.
double SpriteUtil::truncUnits(double v) { return std::trunc(v + (v >= 0 ? 1e-9 : -1e-9)); }

void SpriteUtil::scaleAboutCentre(engine::Node& target, double scale) {
    // Both offsets are taken before setScale changes the displayed size. A width of 240 at 0.8
    // gives 24; a scale above 1 gives a negative offset, such as -50 for 200 at 1.5.
    double dx = truncUnits(target.width() * (1 - scale) / 2);
    double dy = truncUnits(target.height() * (1 - scale) / 2);
    target.setScale(scale);
    target.setPosition(target.x() + dx, target.y() + dy);
}

void SpriteUtil::ScaleTextFieldCentered(engine::TextField& target, double scale) { scaleAboutCentre(target, scale); }

void SpriteUtil::ScaleCentered(engine::Node& target, double scale) {
    Trace("ScaleCentered", target.scaleX(), target.scaleY(), scale);
    scaleAboutCentre(target, scale);
    Trace("ScaleCentered width", target.width());
}

}  // namespace tavlora
