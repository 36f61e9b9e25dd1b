#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/assets/ImageDecoder.hpp"
#include "engine/platform/sdl/SdlImageDecoder.hpp"
#include "engine/platform/sdl/SdlImageLibrary.hpp"

namespace engine::sdl {

namespace {
void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// SDL_image's decoder, for pictures the core has already checked for size.
bool decodeWithSdlImage(const std::string& bytes, DecodedPixels& out, std::string* error) {
    const SdlImageLibrary& img = sdlImage();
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
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxPictureSide || loaded->h > kMaxPictureSide) {
        setError(error, "picture size " + std::to_string(loaded->w) + "x" + std::to_string(loaded->h) +
                            " out of range");
        SDL_FreeSurface(loaded);
        return false;
    }
    // ARGB8888 is one native 32-bit word per pixel laid out as 0xAARRGGBB, not premultiplied.
    // The decoder's pixels are converted straight into the buffer the BitmapData takes over.
    // Palette pictures (and colour keys, which become alpha) go through SDL's surface
    // conversion, which knows them; they are small.
    const std::size_t count = static_cast<std::size_t>(loaded->w) * static_cast<std::size_t>(loaded->h);
    out.width = loaded->w;
    out.height = loaded->h;
    out.argb.resize(count);
    const bool direct = !SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) && !SDL_HasColorKey(loaded);
    bool ok = false;
    if (direct) {
        SDL_LockSurface(loaded);
        ok = SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                               SDL_PIXELFORMAT_ARGB8888, out.argb.data(), loaded->w * 4) == 0;
        SDL_UnlockSurface(loaded);
    } else if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0)) {
        SDL_LockSurface(argb);
        const auto* src = static_cast<const unsigned char*>(argb->pixels);
        for (int row = 0; row < argb->h; ++row)
            std::memcpy(out.argb.data() + static_cast<std::size_t>(row) * argb->w, src + row * argb->pitch,
                        static_cast<std::size_t>(argb->w) * 4);
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
        ok = true;
    }
    SDL_FreeSurface(loaded);
    if (!ok) {
        setError(error, SDL_GetError());
        out = DecodedPixels{};
        return false;
    }
    return true;
}

}  // namespace

void installPictureDecoder() { setPictureDecoder(decodeWithSdlImage); }

}  // namespace engine::sdl
