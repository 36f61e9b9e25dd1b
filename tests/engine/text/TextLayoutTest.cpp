/*
 * Tests line layout with a made-up measuring function, so that expected breaks can be counted by
 * hand, and font lookup with a small fixture folder. The layout cases run through one loop that
 * compares the lines and then their widths. The font test builds up one library step by step, so
 * its later lookups depend on the entries added before.
 */
#include "engine/text/TextLayout.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Console.hpp"
#include "engine/text/FontLibrary.hpp"

using namespace engine;

namespace {
// Every code point is 10 units wide.
double measure(std::string_view s) {
    double n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the two bytes of "Æ" add
    // 10 once.
    for (unsigned char c : s)
        if ((c & 0xc0) != 0x80) n += 10;
    return n;
}

std::vector<std::string> texts(const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l.text);
    return out;
}
}  // namespace

TEST(TextLayout, BreaksAtLineBreaksAndWrapsAtWords) {
    struct Case { const char* text; double width; std::vector<std::string> lines; };
    const Case cases[] = {
        {"", 100, {}},
        {"one\ntwo\r\nthree\rfour", 0, {"one", "two", "three", "four"}},
        {"the quick brown fox", 100, {"the quick", "brown fox"}},
        {"the quick brown fox", 0, {"the quick brown fox"}},
        {"a  b", 40, {"a  b"}},
        {"abcdefghijkl", 50, {"abcde", "fghij", "kl"}},         // one word too wide: split between letters
        {"ÆØÅ æøå", 40, {"ÆØÅ", "æøå"}},                         // code points, not bytes
        {"line\n\nafter blank", 0, {"line", "", "after blank"}},
    };
    // "the quick" measures 90 and fits in 100, while adding " brown" would make 150. "a  b" fills
    // its 40 exactly, so the limit is inclusive. Empty text gives no lines at all, but a blank
    // line between breaks gives an empty one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto lines = layoutLines(c.text, measure, c.width);
        EXPECT_EQ(texts(lines), c.lines);
        for (const auto& l : lines) {
            EXPECT_EQ(l.width, measure(l.text));
            // A width of 0 turns wrapping off, so there is no limit to hold the line to.
            if (c.width > 0) {
                EXPECT_LE(l.width, c.width);
            }
        }
    }
}

TEST(FontLibrary, ResolvesNamesStylesAndFallsBackOnce) {
    FontLibrary lib;
    std::vector<std::string> logged;
    auto old = console::setSink([&](const std::string& l) { logged.push_back(l); });
    ASSERT_TRUE(lib.loadFolder(std::filesystem::path(TAVLORA_FIXTURES_DIR) / "engine/fonts"));
    ASSERT_EQ(lib.entries().size(), 2u);  // the entry pointing outside the folder is refused
    EXPECT_TRUE(lib.entries()[1].bold);    // "true" and "1" both mean yes
    lib.add({"Test Mono", true, true, "/bolditalic.ttf"});

    auto plain = lib.resolve("Test Mono", false, false);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->file.filename(), "DejaVuSansMono.ttf");
    EXPECT_FALSE(plain->synthBold);
    // Names match without regard to case, and the entry with both styles wins over a synthesised
    // one.
    EXPECT_EQ(lib.resolve("test mono", true, true)->file, "/bolditalic.ttf");
    EXPECT_FALSE(lib.resolve("Test Mono", true, false)->synthBold);
    auto italic = lib.resolve("Test Mono", false, true);
    // No entry is italic without being bold, so the slant has to be synthesised.
    EXPECT_TRUE(italic->synthItalic);

    // Drops whatever loading the folder logged, so that the count below covers just the two
    // lookups of the unknown name.
    logged.clear();
    auto unknown = lib.resolve("Nope", false, false);
    lib.resolve("Nope", false, false);
    EXPECT_EQ(unknown->file.filename(), "DejaVuSansMono.ttf");
    EXPECT_EQ(logged.size(), 1u);
    console::setSink(old);
    // With no entries there is nothing to fall back on, and the result is empty.
    EXPECT_FALSE(FontLibrary{}.resolve("x", false, false));
}
