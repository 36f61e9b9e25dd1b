#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/BitmapData.hpp"

namespace engine {

// Pixels of a decoded picture: 0xAARRGGBB, straight alpha, rows top to bottom.
struct DecodedPixels {
    int width = 0, height = 0;
    PixelBuffer argb;
    // Every pixel has full alpha, when the decoder found it out on the way (false: not known).
    bool opaque = false;
};

// Larger pictures are refused rather than risking the memory of a phone-sized game.
inline constexpr int kMaxPictureSide = 8192;

// The platform's decoder of PNG or JPEG bytes (the SDL backend installs SDL_image's). It must be
// thread-safe: asset workers call it. Only the header check below has run when it is called.
using PictureDecoder = bool (*)(const std::string& bytes, DecodedPixels& out, std::string* error);
void setPictureDecoder(PictureDecoder decoder);

// Decodes PNG or JPEG bytes; a header that declares a side outside 1 to 8192 pixels is refused
// before anything is decoded. Thread-safe and free of shared state, so asset workers call it;
// on failure returns false and describes the fault in `error` (when given), also when the program
// installed no decoder.
bool decodeImagePixels(const std::string& bytes, DecodedPixels& out, std::string* error);

// The same, as a BitmapData (null on failure). BitmapData stamps every instance from one
// process-wide revision counter, so make BitmapData on the main thread only: workers call
// decodeImagePixels and hand the pixels over.
std::shared_ptr<BitmapData> decodeImage(const std::string& bytes, std::string* error);
// A new BitmapData that takes over the decoded pixels (main thread). It may let its pixels go
// once a texture shows them (see BitmapData::setReleasable): whoever reads them calls keepPixels().
std::shared_ptr<BitmapData> toBitmapData(DecodedPixels&& pixels);

}  // namespace engine
