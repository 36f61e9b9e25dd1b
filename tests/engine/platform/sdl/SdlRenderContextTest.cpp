#include "engine/platform/sdl/SdlRenderContext.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Console.hpp"
#include "engine/display/BitmapData.hpp"

using namespace engine;

namespace {
// A software renderer into a 40 x 40 surface, and the context on it.
struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<sdl::SdlRenderContext> ctx = std::make_unique<sdl::SdlRenderContext>(renderer);
    ~Target() {
        ctx.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::uint32_t rgb(int x, int y) const {
        SDL_RenderFlush(renderer);
        return static_cast<const std::uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xffffff;
    }
    void frame(const std::shared_ptr<const BitmapData>& bmp) {
        ctx->clear(0x000000);
        if (bmp) ctx->drawBitmap(bmp, {0, 0, 10, 10}, {0, 0, 40, 40}, 1.0, false);
        ctx->endFrame();
    }
};
}  // namespace

// A picture the platform made the texture of itself (bytes in red, green, blue, alpha order, as a
// browser hands them over) is drawn from that texture in its own colours, stays while it lives
// though it has no pixels to make the texture again from, and is drawn again after frames without.
TEST(SdlRenderContext, APictureInItsTextureAloneIsDrawnFromTheTextureItWasGiven) {
    Target t;
    ASSERT_NE(t.renderer, nullptr);
    std::vector<std::string> lines;
    auto old = console::setSink([&](const std::string& l) { lines.push_back(l); });

    auto bmp = BitmapData::inTextureOnly(10, 10);
    EXPECT_TRUE(bmp->released());
    EXPECT_EQ(bmp->pixels(), nullptr);
    SDL_Texture* tex = SDL_CreateTexture(t.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 10, 10);
    ASSERT_NE(tex, nullptr);
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 100; ++i) rgba.insert(rgba.end(), {0x20, 0x80, 0xe0, 0xff});
    ASSERT_EQ(SDL_UpdateTexture(tex, nullptr, rgba.data(), 40), 0);
    t.ctx->adoptTexture(bmp, tex);

    t.frame(bmp);
    EXPECT_EQ(t.rgb(5, 5), 0x2080e0u);
    EXPECT_EQ(t.rgb(35, 35), 0x2080e0u);
    for (int i = 0; i < 10; ++i) t.frame(nullptr);
    EXPECT_EQ(t.rgb(5, 5), 0x000000u);
    t.frame(bmp);
    EXPECT_EQ(t.rgb(20, 20), 0x2080e0u) << "kept while the picture lives";
    EXPECT_TRUE(lines.empty()) << lines.front();
    console::setSink(old);
}
