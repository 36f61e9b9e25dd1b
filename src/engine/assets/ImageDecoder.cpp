/*
 * Decodes encoded picture bytes through a decoder function installed at run time. Decoding to
 * plain pixels is separate from wrapping them in a BitmapData, so the loader can run the first
 * step on a worker and the second on the main thread.
 */
#include "engine/assets/ImageDecoder.hpp"

#include <algorithm>
#include <atomic>

#include "engine/assets/PictureHeader.hpp"
#include "engine/display/BitmapData.hpp"

namespace engine {

namespace {
std::atomic<PictureDecoder> g_decoder{nullptr};

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}
}  // namespace

void setPictureDecoder(PictureDecoder decoder) { g_decoder.store(decoder); }

bool decodeImagePixels(const std::string& bytes, DecodedPixels& out, std::string* error) {
    if (bytes.empty()) {
        setError(error, "empty file");
        return false;
    }
    // A header that claims a huge picture would have the decoder allocate and fill it first.
    if (!pictureSizeAllowed(bytes, kMaxPictureSide, error)) return false;
    // Loaded once, so the null check and the call use the same pointer even if another thread
    // replaces the decoder in between.
    PictureDecoder decode = g_decoder.load();
    if (!decode) {
        setError(error, "no picture decoder in this program");
        return false;
    }
    return decode(bytes, out, error);
}

std::shared_ptr<BitmapData> toBitmapData(DecodedPixels&& pixels) {
    auto data = std::make_shared<BitmapData>(pixels.width, pixels.height, std::move(pixels.argb));
    if (pixels.opaque) data->setKnownOpaque();
    // The move took only the pixel buffer; this also clears the caller's size and opaque flag.
    pixels = DecodedPixels{};
    data->setReleasable(true);
    return data;
}

std::shared_ptr<BitmapData> decodeImage(const std::string& bytes, std::string* error) {
    DecodedPixels pixels;
    if (!decodeImagePixels(bytes, pixels, error)) return nullptr;
    return toBitmapData(std::move(pixels));
}

}  // namespace engine
