// The font list of an asset folder: fonts.xml read like every other asset.
#include "engine/text/FontLibrary.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "../../support/TempDir.hpp"
#include "engine/core/Console.hpp"

namespace {

namespace fs = std::filesystem;

// Each folder holds one good font beside the unusable fonts.xml, so loadFolder can succeed only by
// falling back to the scan.
TEST(FontLibrary, AFontListThatCannotBeReadIsLoggedAndTheFolderIsScannedInstead) {
    const fs::path fixture = fs::path(TAVLORA_FIXTURES_DIR) / "engine/fonts/DejaVuSansMono.ttf";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* said;
    };
    // In the last case the braces matter: std::ofstream(f); would declare a variable named f
    // instead of creating the file. The file then grows to 64 << 20 = 67108864 bytes.
    const Case cases[] = {
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "a FIFO, not a regular file"},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "a folder, not a regular file"},
        {"huge", [](const fs::path& f) { std::ofstream{f}; fs::resize_file(f, 64u << 20); }, "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir("fonts");
        fs::copy_file(fixture, dir.path / "Mono.ttf");
        c.make(dir.path / "fonts.xml");
        std::vector<std::string> lines;
        auto old = engine::console::setSink([&](const std::string& l) { lines.push_back(l); });
        engine::FontLibrary lib;
        const bool loaded = lib.loadFolder(dir.path);
        // The sink refers to the local vector, so it has to be replaced before the vector goes.
        engine::console::setSink(std::move(old));
        EXPECT_TRUE(loaded);
        // "Mono" is the copied file's name without its extension.
        EXPECT_TRUE(lib.resolve("Mono", false, false).has_value());
        bool said = false;
        // Path and reason must stand in the same line; two separate lines would not count.
        for (const auto& l : lines)
            said = said || (l.find("Cannot read asset file," + (dir.path / "fonts.xml").string()) != std::string::npos &&
                            l.find(c.said) != std::string::npos);
        EXPECT_TRUE(said) << (lines.empty() ? "nothing logged" : lines.front());
    }
}

}  // namespace
