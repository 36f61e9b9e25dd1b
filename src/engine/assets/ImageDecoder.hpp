#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class BitmapData;

// Pixels of a decoded picture: 0xAARRGGBB, straight alpha, rows top to bottom.
struct DecodedPixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;
};

// Decodes PNG or JPEG bytes; a header that declares a side outside 1 to 8192 pixels is refused
// before anything is decoded. Thread-safe and free of shared state, so asset workers call it;
// on failure returns false and describes the fault in `error` (when given).
bool decodeImagePixels(const std::string& bytes, DecodedPixels& out, std::string* error);

// The same, as a BitmapData (null on failure). BitmapData stamps every instance from one
// process-wide revision counter, so make BitmapData on the main thread only: workers call
// decodeImagePixels and hand the pixels over.
std::shared_ptr<BitmapData> decodeImage(const std::string& bytes, std::string* error);
// Copies decoded pixels into a new BitmapData (main thread).
std::shared_ptr<BitmapData> toBitmapData(const DecodedPixels& pixels);

}  // namespace engine
