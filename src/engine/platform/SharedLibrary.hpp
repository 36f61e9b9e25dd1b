#pragma once
// Optional libraries (mixer, image decoder, HTTP) are opened at run time so that the game still
// starts where one is missing; this binds one of their functions.
#include <dlfcn.h>

namespace engine::dl {

// Sets `fn` to the function `name` of the opened library `lib`; false when it has none.
template <typename F>
bool bind(void* lib, const char* name, F& fn) {
    fn = reinterpret_cast<F>(dlsym(lib, name));
    return fn != nullptr;
}

}  // namespace engine::dl
