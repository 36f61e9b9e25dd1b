#include "engine/platform/sdl/SdlImageLibrary.hpp"

#include <dlfcn.h>

#include "engine/platform/SharedLibrary.hpp"

namespace engine::sdl {

namespace {
using dl::bind;
}  // namespace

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
        void* lib = dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* e = dlerror();
            img.error = std::string("SDL_image is not installed: ") + (e ? e : "unknown error");
            return img;
        }
        decltype(&IMG_Init) init = nullptr;
        if (!bind(lib, "IMG_Init", init) || !bind(lib, "IMG_Load_RW", img.Load_RW) ||
            !bind(lib, "IMG_SavePNG_RW", img.SavePNG_RW)) {
            img.error = "SDL_image lacks a function the game uses";
            return img;
        }
        // SDL_image starts its codecs lazily through unguarded globals: do it here, once.
        init(IMG_INIT_PNG | IMG_INIT_JPG);
        return img;
    }();
    return api;
}

}  // namespace engine::sdl
