#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextLine {
    std::string text;
    double width = 0;
};

// Breaks text into lines: at every line break ("\n", "\r\n", "\r"), and when maxWidth > 0 also
// between words so that no line is wider than maxWidth (a single word wider than that is split
// between characters). Spaces at a wrap point are dropped.
std::vector<TextLine> layoutLines(std::string_view text, const std::function<double(std::string_view)>& measure,
                                  double maxWidth);

}  // namespace engine
