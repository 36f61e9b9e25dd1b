/*
 * Builds a menu button around a picture taken from its class's static loader. The constructor
 * reads the picture at once, so prepareLoader() must have run and its queue must have been loaded
 * first; otherwise a warning is logged and an empty node stands in.
 */
#include "game/screens/menuscreen/MenuCornerButton.hpp"

#include "framework/utils/Log.hpp"

namespace tavlora {

std::shared_ptr<SimpleLoader> MenuStatsButton::loader_;
std::shared_ptr<SimpleLoader> MenuSettingsButton::loader_;

MenuCornerButton::MenuCornerButton(const SimpleLoader* loader, const std::string& picture) {
    name = picture;
    std::shared_ptr<engine::Node> pic;
    if (loader) pic = loader->getImage(picture);
    if (!pic) {
        Log::warning("No picture for menu button", picture);
        pic = std::make_shared<engine::Node>();
    }
    button = AdvancedButton::create(pic, pic);
    // Half the size back on both axes centres the picture: 100 by 60 units go to (-50, -30).
    button->setPosition(-button->width() / 2, -button->height() / 2);
    addChild(button);
}

std::shared_ptr<SimpleLoader> MenuStatsButton::prepareLoader() {
    loader_ = std::make_shared<SimpleLoader>("MenuStatsButton");
    loader_->appendImage("assets/menuscreen/button_statistics.png", PICTURE);
    return loader_;
}

std::shared_ptr<SimpleLoader> MenuSettingsButton::prepareLoader() {
    loader_ = std::make_shared<SimpleLoader>("MenuSettingsButton");
    loader_->appendImage("assets/menuscreen/button_settings.png", PICTURE);
    return loader_;
}

}  // namespace tavlora
