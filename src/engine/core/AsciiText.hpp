#pragma once
// Case and blank handling for the plain ASCII texts of the game's own files and scripts
// (language codes, keys, commands); words shown to players go through utf8proc instead.
#include <algorithm>
#include <cctype>
#include <string>

namespace engine::ascii {

// `s` without leading and trailing spaces, tabs and line ends.
inline std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

inline std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

inline std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace engine::ascii
