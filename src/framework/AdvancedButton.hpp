#pragma once
#include <any>
#include <memory>
#include <optional>
#include <string>

#include "engine/Lifetime.hpp"
#include "engine/audio/Sound.hpp"
#include "engine/display/Node.hpp"
#include "framework/SimpleTextField.hpp"
#include "framework/SimpleTextFormat.hpp"

namespace tavlora {

// A picture button: one picture while released, another while pressed, an optional centred
// caption, an optional click sound and a disabled look. The button itself is always the target
// of pointer events (its pictures and caption take none).
class AdvancedButton : public engine::Node {
public:
    using Ptr = std::shared_ptr<AdvancedButton>;
    using NodePtr = std::shared_ptr<engine::Node>;

    // Used when a button is given no sound; none unless the game sets one.
    static std::shared_ptr<engine::Sound> defaultSound;

    // Unless `cloned`, both pictures are replaced by bitmap copies so the loaded ones stay free
    // for other uses. `tf` is the caption's format; the style "buttonText" when not given.
    AdvancedButton(NodePtr upclip, NodePtr downclip, std::optional<std::string> text = std::nullopt,
                   std::shared_ptr<engine::Sound> sound = nullptr, SimpleTextFormat::Ptr tf = nullptr,
                   bool cloned = false);
    static Ptr create(NodePtr upclip, NodePtr downclip, std::optional<std::string> text = std::nullopt,
                      std::shared_ptr<engine::Sound> sound = nullptr, SimpleTextFormat::Ptr tf = nullptr,
                      bool cloned = false);
    std::string className() const override { return "AdvancedButton"; }

    NodePtr upclip;
    NodePtr downclip;
    NodePtr disabledclip;
    std::optional<std::string> text;
    SimpleTextFormat::Ptr textformat;
    std::shared_ptr<SimpleTextField> tf;
    std::shared_ptr<engine::Sound> sound;
    std::any data;

    // A new button over bitmap copies of both pictures, with `text` or this button's caption,
    // the same sound and format.
    Ptr clone(std::optional<std::string> text = std::nullopt) const;

    // Write-only properties of the original design, as setters.
    void setDisabled(bool b);
    void setDisabledClip(NodePtr clip);
    void setStyle(const std::string& styleName);

    bool enabled() const { return enabled_; }
    bool pressed() const { return downclip && downclip->visible(); }

private:
    bool enabled_ = true;
    void build();
    void renderText();
    void layoutCaption();
    void showPressed(bool down);
    void onPointerDown();
    void onRelease();
    void onClick(engine::Event& e);
    // The stage's release listener of the press under way, ended by the release or a new press.
    engine::Lifetime pressLife_;
};

}  // namespace tavlora
