#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/TextField.hpp"

namespace tavlora {

// A text format that remembers the name of the style it was made from. Every property is
// optional, as a style only sets what its file gives; `toTextFormat` fills the rest with the
// engine's defaults.
struct SimpleTextFormat {
    using Ptr = std::shared_ptr<SimpleTextFormat>;

    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<std::uint32_t> color;
    std::optional<bool> bold, italic, underline;
    std::optional<std::string> url, target;
    std::optional<std::string> align;  // "left", "center", "right" or "justify"
    std::optional<double> leftMargin, rightMargin, indent, leading;
    std::string styleName;

    SimpleTextFormat() = default;
    SimpleTextFormat(std::optional<std::string> font, std::optional<double> size = std::nullopt,
                     std::optional<std::uint32_t> color = std::nullopt, std::optional<bool> bold = std::nullopt,
                     std::optional<bool> italic = std::nullopt, std::optional<bool> underline = std::nullopt,
                     std::optional<std::string> url = std::nullopt, std::optional<std::string> target = std::nullopt,
                     std::optional<std::string> align = std::nullopt, std::optional<double> leftMargin = std::nullopt,
                     std::optional<double> rightMargin = std::nullopt, std::optional<double> indent = std::nullopt,
                     std::optional<double> leading = std::nullopt);

    engine::TextFormat toTextFormat() const;
    static engine::TextAlign alignOf(const std::string& align);
};

}  // namespace tavlora
