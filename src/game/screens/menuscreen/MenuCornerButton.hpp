#pragma once
#include <memory>
#include <string>

#include "engine/display/Node.hpp"
#include "framework/AdvancedButton.hpp"
#include "framework/SimpleLoader.hpp"

namespace tavlora {

// A bottom button of the menu: one picture (released and pressed alike) centred on the node's
// origin. The node carries the picture's short name, so taps and scripts find it by that name.
class MenuCornerButton : public engine::Node {
public:
    MenuCornerButton(const SimpleLoader* loader, const std::string& picture);
    AdvancedButton::Ptr button;
};

// The statistics button (bottom left).
class MenuStatsButton : public MenuCornerButton {
public:
    static constexpr const char* PICTURE = "btn_menu_stats";
    MenuStatsButton() : MenuCornerButton(loader_.get(), PICTURE) {}
    std::string className() const override { return "MenuStatsButton"; }
    static std::shared_ptr<SimpleLoader> prepareLoader();

private:
    static std::shared_ptr<SimpleLoader> loader_;
};

// The settings button (bottom right).
class MenuSettingsButton : public MenuCornerButton {
public:
    static constexpr const char* PICTURE = "btn_menu_settings";
    MenuSettingsButton() : MenuCornerButton(loader_.get(), PICTURE) {}
    std::string className() const override { return "MenuSettingsButton"; }
    static std::shared_ptr<SimpleLoader> prepareLoader();

private:
    static std::shared_ptr<SimpleLoader> loader_;
};

}  // namespace tavlora
