#pragma once
// Optional libraries (mixer, image decoder, speech, HTTP) are opened at run time so that the game
// still starts where one is missing. A `SharedLibrary` opens one and binds the functions the game
// uses; what went wrong (not installed, or a function missing) is kept for one clear log line.
#include <dlfcn.h>

#include <string>

namespace engine::dl {

class SharedLibrary {
public:
    // Opens `soname` for the rest of the run (never closed: the game calls into it until exit).
    explicit SharedLibrary(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
        if (!handle_) {
            const char* e = dlerror();
            openError_ = e ? e : "unknown error";
        }
    }

    // Sets `fn` to the library's function `name`; the first one missing is remembered.
    template <typename F>
    SharedLibrary& bind(const char* name, F& fn) {
        fn = handle_ ? reinterpret_cast<F>(dlsym(handle_, name)) : nullptr;
        if (handle_ && !fn && missing_.empty()) missing_ = name;
        return *this;
    }

    // Opened, with every function bound so far.
    bool usable() const { return handle_ && missing_.empty(); }
    // Why it is not usable, after `what` ("SDL_mixer"): empty when it is.
    std::string whyNot(const std::string& what) const {
        if (!handle_) return what + " is not installed: " + openError_;
        if (!missing_.empty()) return what + " lacks " + missing_ + ", which the game uses";
        return {};
    }

private:
    void* handle_;
    std::string openError_, missing_;
};

}  // namespace engine::dl
