#pragma once
// Shared set-up of the fuzz targets: a quiet console, a scratch folder on a memory file system
// where one exists, and one headless runtime per process for the targets that need a stage.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Runtime.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Random.hpp"

namespace fuzzsupport {

// Log lines of rejected input are expected by the thousand; printing them would only slow the
// run down. TAVLORA_FUZZ_LOG=1 keeps them (to see why an input was refused).
inline void quietConsole() {
    if (const char* keep = std::getenv("TAVLORA_FUZZ_LOG"); keep && *keep == '1') return;
    engine::console::setSink([](const std::string&) {});
}

// A private folder of this process, removed when it ends.
inline const std::filesystem::path& scratchDir() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        auto d = base / ("tavlora-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(d, ec);
        std::filesystem::create_directories(d, ec);
        std::atexit([] {
            std::error_code e;
            std::filesystem::remove_all(scratchDir(), e);
        });
        return d;
    }();
    return dir;
}

// A headless runtime on virtual time over the shipped assets, its private folder in the
// scratch folder; made on first use (with that screen size) and kept for the process.
inline engine::Runtime& runtime(int screenWidth = 1080, int screenHeight = 1920) {
    static std::unique_ptr<engine::Runtime> rt = [=] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto c = engine::RuntimeConfig::virtualHeadless(scratchDir() / "data", TAVLORA_SOURCE_DIR, screenWidth,
                                                        screenHeight);
        return engine::Runtime::create(c);
    }();
    return *rt;
}

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Every input starts from the same random state, so a crash reproduces from its input alone.
inline void reseed() { engine::Random::global().seed(20261224); }

}  // namespace fuzzsupport
