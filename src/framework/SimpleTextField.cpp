/*
 * Builds a text field from a named style and sizes its box. The constructor falls back from the
 * named style to the default one, then to a plain format made on the spot, so `format` is set in
 * every case. The sizing methods set a text first and measure it afterwards.
 */
#include "framework/SimpleTextField.hpp"

#include "framework/plugins/PluginStyles.hpp"
#include "framework/utils/Log.hpp"

namespace tavlora {

SimpleTextField::SimpleTextField(const std::string& stylename, const std::string& align, bool multiline) {
    SimpleTextFormat::Ptr style = PluginStyles::getTextStyle(stylename);
    if (!style) style = PluginStyles::defaultTextStyle;
    if (!style) {
        // The game never asks for a missing style; show the text plainly rather than nothing.
        Log::warning("No text style", stylename);
        style = std::make_shared<SimpleTextFormat>("Trebuchet", 12.0, 0x000000u);
        style->styleName = stylename;
    }
    // An unset alignment reads as "" and so differs even from "left". Changing a copy keeps the
    // new alignment out of the style object, which others may hold.
    if (style->align.value_or("") != align) {
        style = PluginStyles::clone(*style);
        style->align = align;
    }
    format = style;
    setFormat(format->toTextFormat());
    setWordWrap(multiline);
    setMultiline(multiline);
    setEmbedFonts(true);
}

std::shared_ptr<SimpleTextField> SimpleTextField::create(const std::string& stylename, const std::string& align,
                                                         bool multiline) {
    return std::make_shared<SimpleTextField>(stylename, align, multiline);
}

void SimpleTextField::autoText(const std::string& text) {
    setText(text);
    // Both measures include the gutter: text of 100 by 20 gets a box of 104 by 24.
    setBoxSize(textWidth(), textHeight());
}

void SimpleTextField::setOneLineHigh() {
    const std::string shown = text();
    setText("W");
    setHeight(textHeight());
    setText(shown);
}

}  // namespace tavlora
