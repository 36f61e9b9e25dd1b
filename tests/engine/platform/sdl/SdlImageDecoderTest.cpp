#include "engine/platform/sdl/SdlImageDecoder.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/assets/ImageDecoder.hpp"
#include "engine/display/BitmapData.hpp"

namespace fs = std::filesystem;

namespace {
// Encodes a 2 x 2 surface of the given format as PNG and returns its bytes.
std::string png(SDL_Surface* s) {
    const fs::path file = fs::temp_directory_path() / ("tavlora-decoder-" + std::to_string(::getpid()) + ".png");
    EXPECT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    fs::remove(file);
    return bytes;
}

SDL_Surface* truecolour(Uint32 format, std::initializer_list<SDL_Color> colours) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, SDL_BITSPERPIXEL(format), format);
    int i = 0;
    for (SDL_Color c : colours) {
        SDL_Rect r{i % 2, i / 2, 1, 1};
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        ++i;
    }
    return s;
}

// A palette picture; a colour's alpha below 255 is kept as the PNG's transparency.
SDL_Surface* palette(std::initializer_list<SDL_Color> colours) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 8, SDL_PIXELFORMAT_INDEX8);
    std::vector<SDL_Color> cs(colours);
    SDL_SetPaletteColors(s->format->palette, cs.data(), 0, static_cast<int>(cs.size()));
    for (int i = 0; i < 4; ++i) static_cast<Uint8*>(s->pixels)[(i / 2) * s->pitch + i % 2] = static_cast<Uint8>(i);
    return s;
}
}  // namespace

// Every kind of PNG the pictures come in decodes to the same straight 0xAARRGGBB words, whether
// its pixels are converted straight into the picture's buffer, expanded from its palette or go
// through SDL's own conversion; and the picture knows whether it is opaque, also where the
// decoder told it so without a look at its pixels.
TEST(SdlImageDecoder, EveryPixelLayoutDecodesToStraightArgbTakenOverWithoutACopy) {
    ASSERT_EQ(SDL_Init(0), 0);
    engine::sdl::installPictureDecoder();
    const SDL_Color red{255, 0, 0, 255}, green{0, 255, 0, 128}, blue{0, 0, 255, 255}, white{255, 255, 255, 0};
    struct Case {
        const char* name;
        SDL_Surface* surface;
        std::vector<std::uint32_t> want;
        bool opaque;
    };
    const Case cases[] = {
        {"RGBA, 32 bits", truecolour(SDL_PIXELFORMAT_RGBA32, {red, green, blue, white}),
         {0xffff0000, 0x8000ff00, 0xff0000ff, 0x00ffffff}, false},
        {"ARGB, 32 bits", truecolour(SDL_PIXELFORMAT_ARGB8888, {red, green, blue, white}),
         {0xffff0000, 0x8000ff00, 0xff0000ff, 0x00ffffff}, false},
        {"RGB, 24 bits", truecolour(SDL_PIXELFORMAT_RGB24, {red, green, blue, white}),
         {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff}, true},
        {"palette with transparency", palette({red, green, blue, white}),
         {0xffff0000, 0x8000ff00, 0xff0000ff, 0x00ffffff}, false},
        {"palette with one clear colour", palette({red, SDL_Color{0, 255, 0, 255}, blue, white}),
         {0xffff0000, 0xff00ff00, 0xff0000ff, 0x00ffffff}, false},
        {"opaque palette", palette({red, blue, blue, SDL_Color{255, 255, 255, 255}}),
         {0xffff0000, 0xff0000ff, 0xff0000ff, 0xffffffff}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::DecodedPixels px;
        std::string error;
        ASSERT_TRUE(engine::decodeImagePixels(png(c.surface), px, &error)) << error;
        ASSERT_EQ(px.width, 2);
        ASSERT_EQ(px.height, 2);
        std::vector<std::uint32_t> got(px.argb.begin(), px.argb.end());
        EXPECT_EQ(got, c.want);
        const std::uint32_t* buffer = px.argb.data();
        auto bmp = engine::toBitmapData(std::move(px));
        EXPECT_EQ(bmp->pixels(), buffer) << "the picture takes over the decoded buffer";
        EXPECT_TRUE(bmp->releasable());
        EXPECT_EQ(bmp->opaque(), c.opaque);
    }
}
