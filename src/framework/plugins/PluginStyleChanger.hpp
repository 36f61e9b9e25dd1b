#pragma once
#include <memory>
#include <string>

#include "engine/Lifetime.hpp"
#include "engine/core/Geometry.hpp"
#include "framework/Plugin.hpp"

namespace engine { class Node; class TextField; }

namespace tavlora {

class SimpleTextField;

// Developer tool (debugging runtime only): a right-click on a styled text field highlights it
// and shows a panel with its size, style name, font size and colour.
class PluginStyleChanger : public Plugin {
public:
    explicit PluginStyleChanger(SimpleGame& game);
    // `root` is searched and receives the right-clicks; the panel goes into `overlayLayer`.
    PluginStyleChanger(engine::Node& root, engine::Node& overlayLayer);
    ~PluginStyleChanger() override;

    engine::Node* game = nullptr;
    std::shared_ptr<SimpleTextField> currentField;
    std::shared_ptr<engine::Node> popup;

    // Inspects the top-most styled text field under a design-canvas point.
    void inspectAt(engine::Point canvas);
    static std::string describe(const SimpleTextField& field);
    const engine::TextField& panelText() const { return *text_; }

private:
    engine::Node* overlayLayer_ = nullptr;
    std::shared_ptr<engine::TextField> text_;
    void buildPanel();
    void show(const std::shared_ptr<SimpleTextField>& field);
    static void highlight(SimpleTextField& field, bool on);
    engine::Lifetime life_;   // the game's right-click listener; the game may outlive the inspector or go first
};

}  // namespace tavlora
