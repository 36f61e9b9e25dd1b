#pragma once
#include <memory>
#include <string>

#include "engine/display/TextField.hpp"
#include "framework/SimpleTextFormat.hpp"

namespace tavlora {

// A text field made from a named style of the styles file and an alignment, with the game's
// fixed settings: not selectable, embedded fonts only, wrapping as asked.
class SimpleTextField : public engine::TextField {
public:
    // The style of most of the game's texts (buttons, titles, messages), in the styles file.
    static constexpr const char* SHARED_STYLE = "Dimbo";

    explicit SimpleTextField(const std::string& stylename = "", const std::string& align = "left",
                             bool multiline = false);
    static std::shared_ptr<SimpleTextField> create(const std::string& stylename = "",
                                                   const std::string& align = "left", bool multiline = false);
    std::string className() const override { return "SimpleTextField"; }

    // The format the field was built from (a copy when the alignment differs from the style's).
    SimpleTextFormat::Ptr format;
    // The engine's format of the field (hidden by `format` above).
    const engine::TextFormat& textFormat() const { return engine::TextField::format(); }

    // Measured text size plus the 2-unit gutter on each side.
    double textWidth() const { return engine::TextField::textWidth() + 4; }
    double textHeight() const { return engine::TextField::textHeight() + 4; }
    // Sets the text and sizes the box to fit it.
    void autoText(const std::string& text);
    // Makes the box one line of the style high, whatever it shows later (a shorter or an empty
    // text), so that what is laid out below it does not move with its text.
    void setOneLineHigh();
};

}  // namespace tavlora
