#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The width and height a PNG or JPEG file declares in its header, read without decoding it.
struct PictureSize {
    int width = 0, height = 0;
};

// None when `bytes` begin with neither a PNG nor a JPEG header, or when the header is cut short.
std::optional<PictureSize> declaredPictureSize(std::string_view bytes);

// Whether a picture of the declared size may be decoded: both sides from 1 to `maxSide`.
// On refusal `error` (when given) says why.
bool pictureSizeAllowed(std::string_view bytes, int maxSide, std::string* error);

}  // namespace engine
