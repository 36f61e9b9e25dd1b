#pragma once
#include <string>

namespace tavlora::testing {

// A word file with `pictures` records of `level`, named p0 … p(n-1), CR LF line ends.
inline std::string generatedWordFile(int pictures, const std::string& level = "2", int duplicatesOfFirst = 0) {
    std::string text = "Picture;Word_EN;Word_NL;Difficulty_all;Picture_synonym\r\n";
    for (int i = 0; i < pictures; ++i)
        text += "p" + std::to_string(i) + ".ai;w" + std::to_string(i) + ";n" + std::to_string(i) + ";" + level + ";\r\n";
    for (int i = 0; i < duplicatesOfFirst; ++i) text += "p0.ai;again;opnieuw;" + level + ";\r\n";
    return text;
}

}  // namespace tavlora::testing
