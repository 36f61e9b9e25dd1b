#include "engine/platform/StartUp.hpp"

#include "engine/platform/DataFolder.hpp"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace engine::startup {

namespace fs = std::filesystem;

fs::path assetRoot() {
#ifdef __EMSCRIPTEN__
    // The web build packs the assets into its download, mounted at /assets.
    return "/";
#endif
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path dir = exe.parent_path();
        // An executable in /opt/t/bin tries /opt/t/share/tavlora first and /opt/t/bin second.
        for (const fs::path& root : {dir.parent_path() / "share" / "tavlora", dir})
            if (fs::is_directory(root / "assets", ec)) return root.lexically_normal();
    }
    return fs::path(TAVLORA_SOURCE_DIR);
}

fs::path ensureRuntimeDir() {
#ifdef __EMSCRIPTEN__
    // The browser has no desktop libraries that want one: nothing to make at start-up.
    return {};
#else
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg) return xdg;
    fs::path dir = tempFolder() / ("tavlora-runtime-" + std::to_string(::getuid()));
    std::error_code ec;
    fs::create_directories(dir, ec);
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    return dir;
#endif
}

}  // namespace engine::startup
