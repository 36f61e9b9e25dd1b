/*
 * Reads the width and height that a PNG or JPEG declares, without decoding it, so an oversized
 * picture can be refused cheaply. The signature selects the parser, and unknown or truncated input
 * yields no size, which pictureSizeAllowed() reports as a refusal.
 */
#include "engine/assets/PictureHeader.hpp"

#include <cstdint>

namespace engine {

namespace {
// The caller must have checked that the bytes exist. The unsigned cast stops values from 0x80 up
// being sign-extended: 02 80 gives 640.
std::uint32_t bigEndian(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

std::optional<PictureSize> fromPng(std::string_view b) {
    // Signature, then the first chunk, which must be IHDR: length, type, width, height.
    if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
    const std::uint32_t w = bigEndian(b, 16, 4), h = bigEndian(b, 20, 4);
    // Clamping keeps a value with the top bit set from turning negative as an int, so it is
    // refused as too large.
    constexpr std::uint32_t kMax = 0x7FFFFFFF;
    return PictureSize{static_cast<int>(w > kMax ? kMax : w), static_cast<int>(h > kMax ? kMax : h)};
}

std::optional<PictureSize> fromJpeg(std::string_view b) {
    // Walk the marker segments up to the frame header (SOF0 to SOF15, other than DHT, JPG and DAC).
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
        const auto marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            // Moves one byte only, so the second 0xFF is tried as the start of the marker.
            ++at;
            continue;
        }
        const std::uint32_t length = bigEndian(b, at + 2, 2);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // The frame header holds marker, length and one precision byte, then height at offset
            // 5 and width at offset 7, hence nine bytes and the swapped order below.
            if (at + 9 > b.size()) return std::nullopt;
            return PictureSize{static_cast<int>(bigEndian(b, at + 7, 2)), static_cast<int>(bigEndian(b, at + 5, 2))};
        }
        if (marker == 0xD9 || marker == 0xDA || length < 2) return std::nullopt;  // no frame header before the data
        // The length counts its own two bytes but not the marker's: a length of 16 at offset 2
        // leads to offset 20. Lengths under 2 were rejected above.
        at += 2 + length;
    }
    return std::nullopt;
}
}  // namespace

std::optional<PictureSize> declaredPictureSize(std::string_view b) {
    if (b.starts_with("\x89PNG\r\n\x1A\n")) return fromPng(b);
    if (b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8 &&
        static_cast<unsigned char>(b[2]) == 0xFF)
        return fromJpeg(b);
    return std::nullopt;
}

bool pictureSizeAllowed(std::string_view bytes, int maxSide, std::string* error) {
    auto size = declaredPictureSize(bytes);
    if (!size) {
        if (error) *error = "not a picture: neither PNG nor JPEG, or its header is cut short";
        return false;
    }
    if (size->width < 1 || size->height < 1 || size->width > maxSide || size->height > maxSide) {
        if (error)
            *error = "declared picture size " + std::to_string(size->width) + "x" + std::to_string(size->height) +
                     " out of range (1 to " + std::to_string(maxSide) + " a side), not decoded";
        return false;
    }
    return true;
}

}  // namespace engine
