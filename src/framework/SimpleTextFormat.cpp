/*
 * Holds a style's optional properties and turns them into the engine's text format.
 */
#include "framework/SimpleTextFormat.hpp"

namespace tavlora {

// Leaves styleName empty; whoever builds a format by hand sets it afterwards, as SimpleTextField
// does for its fallback.
SimpleTextFormat::SimpleTextFormat(std::optional<std::string> font_, std::optional<double> size_,
                                   std::optional<std::uint32_t> color_, std::optional<bool> bold_,
                                   std::optional<bool> italic_, std::optional<bool> underline_,
                                   std::optional<std::string> url_, std::optional<std::string> target_,
                                   std::optional<std::string> align_, std::optional<double> leftMargin_,
                                   std::optional<double> rightMargin_, std::optional<double> indent_,
                                   std::optional<double> leading_)
    : font(std::move(font_)), size(size_), color(color_), bold(bold_), italic(italic_), underline(underline_),
      url(std::move(url_)), target(std::move(target_)), align(std::move(align_)), leftMargin(leftMargin_),
      rightMargin(rightMargin_), indent(indent_), leading(leading_) {}

engine::TextAlign SimpleTextFormat::alignOf(const std::string& a) {
    if (a == "center") return engine::TextAlign::Center;
    if (a == "right") return engine::TextAlign::Right;
    if (a == "justify") return engine::TextAlign::Justify;
    // An unknown word falls back to left, and so does a different case such as "Center", since the
    // comparison is exact.
    return engine::TextAlign::Left;
}

engine::TextFormat SimpleTextFormat::toTextFormat() const {
    engine::TextFormat f;
    // Each test asks whether a property is set, not what it holds. A bold of false or a leading of
    // 0 is therefore still written over the engine's default, while an unset one leaves that
    // default alone.
    if (font) f.font = *font;
    if (size) f.size = *size;
    if (color) f.color = *color;
    if (bold) f.bold = *bold;
    if (italic) f.italic = *italic;
    if (align) f.align = alignOf(*align);
    if (leading) f.leading = *leading;
    return f;
}

}  // namespace tavlora
