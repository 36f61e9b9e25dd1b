#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/assets/ImageDecoder.hpp"
#include "engine/assets/PictureHeader.hpp"
#include "engine/display/BitmapData.hpp"
#include "engine/platform/sdl/SdlImageLibrary.hpp"

namespace engine {

namespace {
// Larger pictures are refused rather than risking the memory of a phone-sized game.
constexpr int kMaxSide = 8192;

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}
}  // namespace

bool decodeImagePixels(const std::string& bytes, DecodedPixels& out, std::string* error) {
    if (bytes.empty()) {
        setError(error, "empty file");
        return false;
    }
    // A header that claims a huge picture would have the decoder allocate and fill it first.
    if (!pictureSizeAllowed(bytes, kMaxSide, error)) return false;
    const sdl::SdlImageLibrary& img = sdl::sdlImage();
    if (!img.ready()) {
        setError(error, img.error);
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        setError(error, SDL_GetError());
        return false;
    }
    SDL_Surface* loaded = img.Load_RW(rw, 1);
    if (!loaded) {
        setError(error, std::string("not a picture: ") + IMG_GetError());
        return false;
    }
    // The header's word checked again on the decoded picture.
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxSide || loaded->h > kMaxSide) {
        setError(error, "picture size " + std::to_string(loaded->w) + "x" + std::to_string(loaded->h) +
                            " out of range");
        SDL_FreeSurface(loaded);
        return false;
    }
    // ARGB8888 is one native 32-bit word per pixel laid out as 0xAARRGGBB, not premultiplied.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        setError(error, SDL_GetError());
        return false;
    }
    out.width = argb->w;
    out.height = argb->h;
    out.argb.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
    SDL_LockSurface(argb);
    const auto* src = static_cast<const unsigned char*>(argb->pixels);
    for (int row = 0; row < argb->h; ++row)
        std::memcpy(out.argb.data() + static_cast<std::size_t>(row) * argb->w, src + row * argb->pitch,
                    static_cast<std::size_t>(argb->w) * 4);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

std::shared_ptr<BitmapData> toBitmapData(const DecodedPixels& pixels) {
    auto data = BitmapData::create(pixels.width, pixels.height);
    if (!pixels.argb.empty()) std::copy(pixels.argb.begin(), pixels.argb.end(), data->mutablePixels());
    return data;
}

std::shared_ptr<BitmapData> decodeImage(const std::string& bytes, std::string* error) {
    DecodedPixels pixels;
    if (!decodeImagePixels(bytes, pixels, error)) return nullptr;
    return toBitmapData(pixels);
}

}  // namespace engine
