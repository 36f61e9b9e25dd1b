#include <SDL.h>

#include "engine/core/Console.hpp"
#include "engine/display/BitmapData.hpp"
#include "engine/platform/sdl/SdlRenderContext.hpp"
#include "engine/platform/sdl/SdlRuntime.hpp"
#include "engine/platform/sdl/WebPage.hpp"

// The pictures the platform decoded before the program ran. On the web the page decodes the
// splash it shows while the program loads (the browser does it on a thread of its own); here it
// goes straight from the page's copy into the texture the load screen draws, so that the first
// frame does not wait for the program to decode the same file and upload its pixels.

namespace engine::sdl {

std::shared_ptr<BitmapData> SdlRuntime::takeHeldPicture(const std::string& assetPath) {
#ifdef __EMSCRIPTEN__
    int w = 0, h = 0;
    if (!renderer_ || !ctx_ || !web::heldPictureSize(assetPath, w, h)) return nullptr;
    // Bytes in red, green, blue, alpha order, as the browser uploads them.
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    bool ok = tex && SDL_GL_BindTexture(tex, nullptr, nullptr) == 0;
    if (ok) {
        ok = web::uploadHeldPicture(assetPath);
        SDL_GL_UnbindTexture(tex);
    }
    if (!ok) {
        console::write("Runtime: the page's copy of " + assetPath + " could not be used (" +
                       (tex ? std::string("upload failed") : std::string(SDL_GetError())) + "), decoding it");
        web::dropHeldPicture(assetPath);
        if (tex) SDL_DestroyTexture(tex);
        return nullptr;
    }
    auto bmp = BitmapData::inTextureOnly(w, h);
    ctx_->adoptTexture(bmp, tex);
    return bmp;
#else
    (void)assetPath;
    return nullptr;
#endif
}

}  // namespace engine::sdl
