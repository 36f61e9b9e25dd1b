#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/assets/ImageDecoder.hpp"
#include "engine/platform/sdl/SdlImageDecoder.hpp"
#include "engine/platform/sdl/SdlImageLibrary.hpp"

namespace engine::sdl {

namespace {
void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// An 8-bit palette picture written straight into the picture's buffer through a table of its
// colours, as SDL's own conversion would write it. The full-screen splash is such a picture:
// through SDL it cost a 32-bit surface of its own and a copy of it, some 14 ms before the first
// frame. A pixel whose index lies past the palette's end (a damaged file) becomes transparent.
// Answers whether every pixel came out with full alpha.
bool convertPalettePixels(const SDL_Surface& src, std::uint32_t* out) {
    std::uint32_t colours[256] = {};
    const SDL_Palette* palette = src.format->palette;
    const int count = palette ? std::min(palette->ncolors, 256) : 0;
    for (int i = 0; i < count; ++i) {
        const SDL_Color c = palette->colors[i];
        colours[i] = (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    }
    const auto* rows = static_cast<const Uint8*>(src.pixels);
    std::uint32_t all = 0xffffffffu;
    for (int y = 0; y < src.h; ++y) {
        const Uint8* row = rows + static_cast<std::ptrdiff_t>(y) * src.pitch;
        std::uint32_t* to = out + static_cast<std::size_t>(y) * static_cast<std::size_t>(src.w);
        for (int x = 0; x < src.w; ++x) {
            to[x] = colours[row[x]];
            all &= to[x];
        }
    }
    return (all >> 24) == 0xffu;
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
    // 8-bit palettes are looked up here; other palettes and colour keys (which become alpha)
    // go through SDL's surface conversion, which knows them; they are small.
    const std::size_t count = static_cast<std::size_t>(loaded->w) * static_cast<std::size_t>(loaded->h);
    out.width = loaded->w;
    out.height = loaded->h;
    out.argb.resize(count);
    const bool direct = !SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) && !SDL_HasColorKey(loaded);
    const bool palette8 = loaded->format->format == SDL_PIXELFORMAT_INDEX8 && !SDL_HasColorKey(loaded);
    bool ok = false;
    if (palette8) {
        SDL_LockSurface(loaded);
        out.opaque = convertPalettePixels(*loaded, out.argb.data());
        SDL_UnlockSurface(loaded);
        ok = true;
    } else if (direct) {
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
