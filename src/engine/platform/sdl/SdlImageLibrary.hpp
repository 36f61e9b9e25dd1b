#pragma once
#include <SDL_image.h>

#include <string>

namespace engine::sdl {

// SDL_image, opened on first use instead of linked: its codecs (TIFF, WebP, JPEG and theirs)
// cost every start about 2 ms of loading before main(), while the game decodes its pictures
// on worker threads and writes PNGs only for snapshots.
struct SdlImageLibrary {
    decltype(&IMG_Load_RW) Load_RW = nullptr;
    decltype(&IMG_SavePNG_RW) SavePNG_RW = nullptr;
    std::string error;  // why it could not be opened (empty: ready)
    bool ready() const { return error.empty(); }
};

// Opened once (thread-safe), with its PNG and JPEG codecs started; never closed.
const SdlImageLibrary& sdlImage();

}  // namespace engine::sdl
