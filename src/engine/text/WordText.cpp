/*
 * Converts between UTF-8 and code points and changes letter case, using utf8proc. FromUtf8 and
 * ToUtf8 replace what cannot be represented with U+FFFD instead of failing, and the case functions
 * map one code point to one, so letter positions and text length stay the same.
 */
#include "engine/text/WordText.hpp"

#include <cstdlib>

#include <utf8proc.h>

namespace engine {

std::u32string WordText::FromUtf8(std::string_view utf8, bool* valid) {
    std::u32string out;
    // Each code point takes at least one byte, so the byte count is always room enough.
    out.reserve(utf8.size());
    bool ok = true;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    auto remaining = static_cast<utf8proc_ssize_t>(utf8.size());
    while (remaining > 0) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t used = utf8proc_iterate(bytes, remaining, &cp);
        // The byte 0xFF between "a" and "b" gives "a", U+FFFD, "b", and sets `valid` to false.
        if (used <= 0) {
            // Skip one byte and mark it, so decoding always makes progress.
            ok = false;
            out.push_back(U'\uFFFD');
            used = 1;
        } else {
            out.push_back(static_cast<char32_t>(cp));
        }
        bytes += used;
        remaining -= used;
    }
    if (valid != nullptr) {
        *valid = ok;
    }
    return out;
}

std::string WordText::ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    utf8proc_uint8_t buf[4];
    for (char32_t cp : text) {
        const auto code = static_cast<utf8proc_int32_t>(cp);
        // Surrogates and values above 0x10FFFF have no valid UTF-8 form and become U+FFFD. Four
        // bytes hold the longest encoding.
        const auto n = utf8proc_encode_char(utf8proc_codepoint_valid(code) ? code : 0xFFFD, buf);
        out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
    }
    return out;
}

std::string WordText::ToNfc(std::string_view utf8) {
    utf8proc_uint8_t* mapped = nullptr;
    // An "e" followed by U+0301 comes out as the single letter U+00E9. The length is passed
    // explicitly, so the view needs no terminating zero.
    const auto n = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()),
                                static_cast<utf8proc_ssize_t>(utf8.size()), &mapped,
                                static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    if (n < 0) {
        // Not valid UTF-8: leave it to FromUtf8 to mark the bad bytes.
        return std::string(utf8);
    }
    std::string out(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(n));
    // utf8proc_map allocates the result with malloc and leaves it to the caller to free.
    std::free(mapped);
    return out;
}

char32_t WordText::LowerLetter(char32_t letter) {
    // ASCII is handled without the library: "Q" is 0x51, and adding 0x20 gives 0x71, "q".
    if (letter < 0x80) {
        return (letter >= U'A' && letter <= U'Z') ? letter + (U'a' - U'A') : letter;
    }
    return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(letter)));
}

std::u32string WordText::ToLower(std::u32string_view text) {
    std::u32string out(text);
    for (char32_t& cp : out) {
        cp = LowerLetter(cp);
    }
    return out;
}

std::u32string WordText::ToUpper(std::u32string_view text) {
    std::u32string out(text);
    for (char32_t& cp : out) {
        cp = static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(cp)));
    }
    return out;
}

} // namespace engine
