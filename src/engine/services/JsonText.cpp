/*
 * Turns single strings and numbers into JSON tokens; callers put the surrounding objects together
 * themselves.
 */
#include "engine/services/JsonText.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine::json {

std::string quote(const std::string& s) {
    std::string o = "\"";
    // Read as unsigned: with a signed char, UTF-8 bytes from 0x80 up would be negative and fall
    // into the control-character branch.
    for (unsigned char c : s) {
        switch (c) {
            case '"': o += "\\\""; break;
            case '\\': o += "\\\\"; break;
            case '\n': o += "\\n"; break;
            case '\r': o += "\\r"; break;
            case '\t': o += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    o += buf;
                } else {
                    o += static_cast<char>(c);
                }
        }
    }
    return o + "\"";
}

std::string number(double v) {
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(v)) return "0";
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "0";
    return std::string(buf, p);
}

}  // namespace engine::json
