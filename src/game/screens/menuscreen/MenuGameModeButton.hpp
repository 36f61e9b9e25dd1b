#pragma once
#include <memory>
#include <string>

#include "engine/display/Node.hpp"
#include "framework/AdvancedButton.hpp"
#include "framework/SimpleLoader.hpp"
#include "framework/SimpleTextField.hpp"

namespace tavlora {

// One game mode of the menu carousel: the mode's picture with its label, the node's origin at
// the centre of the picture. The node itself takes every pointer event of its picture and label,
// so the carousel sees a tap anywhere on it as a tap on the mode. The node is named after its
// game-mode identifier.
class MenuGameModeButton : public engine::Node {
public:
    using Ptr = std::shared_ptr<MenuGameModeButton>;
    static constexpr double LABEL_HEIGHT = 120;
    // Distance from the picture's vertical middle to the label's top edge.
    static constexpr double LABEL_GAP = 200;
    // Room kept free on each side of a label that has to shrink.
    static constexpr double LABEL_PADDING = 30;

    explicit MenuGameModeButton(std::string id);
    std::string className() const override { return "MenuGameModeButton"; }

    const std::string id;
    AdvancedButton::Ptr mainButton;
    std::shared_ptr<SimpleTextField> text;

    // The label in the current interface language, shrunk when it is wider than the picture.
    void UpdateTranslation();

    // A fresh class-wide queue with the three mode pictures, for the main queue to load.
    static std::shared_ptr<SimpleLoader> prepareLoader();
    static std::shared_ptr<SimpleLoader> loader() { return loader_; }
    // The short picture name of a mode ("btn_menu_spelling"); empty for an unknown mode.
    static std::string pictureFor(const std::string& id);

private:
    static std::shared_ptr<SimpleLoader> loader_;
};

}  // namespace tavlora
