#pragma once

#include <string>
#include <string_view>

namespace engine {

// Conversions between the UTF-8 text used at interfaces and the code-point
// sequences that work letter by letter (spelling rules, letter tiles) indexes.
class WordText {
public:
    // Decodes UTF-8. Bytes that are not valid UTF-8 become U+FFFD so a bad
    // word still yields a usable sequence; `valid` reports whether that happened.
    static std::u32string FromUtf8(std::string_view utf8, bool* valid = nullptr);
    static std::string ToUtf8(std::u32string_view text);

    // Composes to NFC: the rules compare precomposed letters only.
    static std::string ToNfc(std::string_view utf8);

    static char32_t LowerLetter(char32_t letter);
    static std::u32string ToLower(std::u32string_view text);
    // Letter by letter, so "ß" becomes "ẞ" rather than "SS": a misspelling
    // with "ss" must not look like the right spelling once capitalised.
    static std::u32string ToUpper(std::u32string_view text);
};

} // namespace engine
