#include "engine/platform/sdl/SdlImageLibrary.hpp"

#include "engine/platform/SharedLibrary.hpp"

namespace engine::sdl {

const SdlImageLibrary& sdlImage() {
    static const SdlImageLibrary api = [] {
        SdlImageLibrary img;
#ifdef __EMSCRIPTEN__
        // The web build links SDL_image: no libraries are opened at run time there.
        img.Load_RW = IMG_Load_RW;
        img.SavePNG_RW = IMG_SavePNG_RW;
        IMG_Init(IMG_INIT_PNG);
        return img;
#endif
        dl::SharedLibrary lib("libSDL2_image-2.0.so.0");
        decltype(&IMG_Init) init = nullptr;
        lib.bind("IMG_Init", init).bind("IMG_Load_RW", img.Load_RW).bind("IMG_SavePNG_RW", img.SavePNG_RW);
        img.error = lib.whyNot("SDL_image");
        if (!img.error.empty()) return img;
        // SDL_image starts its codecs lazily through unguarded globals: do it here, once.
        init(IMG_INIT_PNG | IMG_INIT_JPG);
        return img;
    }();
    return api;
}

}  // namespace engine::sdl
