#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/assets/ImageDecoder.hpp"
#include "engine/platform/sdl/SdlImageDecoder.hpp"
#include "engine/platform/sdl/SdlImageLibrary.hpp"

namespace engine::sdl {

namespace {
// `error` may be null when the caller wants no message.
void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// A picture of one byte per pixel with a palette (the splash, most of the game's art) straight
// into ARGB words through a table of its colours, in one pass that also finds out whether every
// pixel is opaque.
bool expandPalette(SDL_Surface* s, DecodedPixels& out) {
    std::uint32_t table[256];
    const SDL_Palette* pal = s->format->palette;
    for (int i = 0; i < 256; ++i) {
        // An index past the palette's end shows as transparent black, as SDL's own conversion does.
        const SDL_Color c = i < pal->ncolors ? pal->colors[i] : SDL_Color{0, 0, 0, 0};
        table[i] = (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    }
    if (SDL_LockSurface(s) != 0) return false;
    std::uint32_t all = 0xffffffffu;
    for (int row = 0; row < s->h; ++row) {
        const auto* src = static_cast<const unsigned char*>(s->pixels) + static_cast<std::size_t>(row) * s->pitch;
        std::uint32_t* dst = out.argb.data() + static_cast<std::size_t>(row) * s->w;
        for (int x = 0; x < s->w; ++x) {
            const std::uint32_t c = table[src[x]];
            dst[x] = c;
            all &= c;
        }
    }
    SDL_UnlockSurface(s);
    out.opaque = (all >> 24) == 0xff;
    return true;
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
    // Palette pictures are expanded through their colour table; the rarer ones with a colour key
    // (which becomes alpha) go through SDL's surface conversion, which knows them.
    const std::size_t count = static_cast<std::size_t>(loaded->w) * static_cast<std::size_t>(loaded->h);
    out.width = loaded->w;
    out.height = loaded->h;
    out.argb.resize(count);
    const bool indexed = SDL_ISPIXELFORMAT_INDEXED(loaded->format->format);
    const bool direct = !indexed && !SDL_HasColorKey(loaded);
    bool ok = false;
    if (indexed && loaded->format->BitsPerPixel == 8 && loaded->format->palette && !SDL_HasColorKey(loaded)) {
        ok = expandPalette(loaded, out);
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
