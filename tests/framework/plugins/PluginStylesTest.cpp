/*
 * Checks how the styles file becomes a table of text styles, and how text fields take their format
 * from it. Parsing fills static tables, choosing each size by the current language, and
 * SimpleTextField::create then looks a style up by name. A field works on its own copy of the
 * style, so the table stays unchanged. For measured sizes a fixed-width font engine replaces the
 * real one, which makes the expected numbers easy to work out.
 */
#include <gtest/gtest.h>

#include "engine/storage/Storage.hpp"
#include "engine/text/TextEngine.hpp"
#include "framework/SimpleTextField.hpp"
#include "framework/plugins/PluginLanguage.hpp"
#include "framework/plugins/PluginStyles.hpp"

using tavlora::PluginLanguage;
using tavlora::PluginStyles;
using tavlora::SimpleTextField;

namespace {
// Every byte 10 units wide, lines 20 high: sizes that a test can state.
struct MonoFace : engine::FontFace {
    int lineHeight() const override { return 20; }
    int ascent() const override { return 16; }
    // Counts bytes, not characters, so a UTF-8 letter of two bytes would measure 20.
    int measure(std::string_view s) const override { return static_cast<int>(s.size()) * 10; }
    void draw(std::string_view, engine::BitmapData&, int, int, std::uint32_t, double) const override {}
};
struct MonoEngine : engine::TextEngine {
    std::shared_ptr<engine::FontFace> face(const engine::FontRequest&) override { return std::make_shared<MonoFace>(); }
};

// Sets the language before parsing, as a later change would not alter sizes already chosen, and
// clears the static table of the previous test. The assertions are fatal only inside this helper:
// after a failure the calling test still goes on.
void parseFixtureAs(const std::string& iso) {
    PluginLanguage::iso = iso;
    PluginStyles::clear();
    auto text = engine::Storage::readFile(TAVLORA_FIXTURES_DIR "/framework/styles.xml");
    ASSERT_TRUE(text);
    ASSERT_TRUE(PluginStyles::parseText(*text));
}
}  // namespace

TEST(PluginStyles, SizeFollowsTheLanguageAttributeWhenPositive) {
    // The language code matches in either case: nl and NL both give 60. English and German get the
    // general size of 80.
    const std::pair<const char*, double> cases[] = {{"nl", 60}, {"NL", 60}, {"en", 80}, {"DE", 80}, {"", 80}};
    for (const auto& [iso, size] : cases) {
        SCOPED_TRACE(iso);
        parseFixtureAs(iso);
        EXPECT_EQ(PluginStyles::getTextStyle("Dimbo")->size, size);
    }
}

TEST(PluginStyles, ParsesFontColourFlagsValuesAndDefault) {
    parseFixtureAs("en");
    auto dimbo = PluginStyles::getTextStyle("Dimbo");
    ASSERT_TRUE(dimbo);
    EXPECT_EQ(dimbo->styleName, "Dimbo");
    EXPECT_EQ(dimbo->font, "Dimbo Regular");
    EXPECT_EQ(dimbo->color, 672656u);     // 0x0a4390
    EXPECT_EQ(dimbo->bold, false);        // only "true" switches bold on
    EXPECT_EQ(dimbo->italic, false);
    EXPECT_FALSE(dimbo->align);
    auto plain = PluginStyles::getTextStyle("Plain");
    EXPECT_EQ(plain->color, 0xFF0000u);   // decimal without a prefix
    EXPECT_EQ(plain->bold, true);
    EXPECT_EQ(plain->italic, true);
    // Values are kept as the text in the file, here without a leading zero, and not turned into
    // numbers.
    EXPECT_EQ(PluginStyles::values.at("overlayAlpha"), ".7");
    // Compares pointers: the default is the very entry in the table, not a copy of it.
    EXPECT_EQ(PluginStyles::defaultTextStyle, PluginStyles::getTextStyle("Fallback"));
    EXPECT_EQ(PluginStyles::getTextStyle("nothere"), nullptr);
}

TEST(PluginStyles, BrokenFileLeavesTheTableAsItWas) {
    parseFixtureAs("en");
    // The text breaks off inside a tag. The table may be touched only once the document has
    // parsed, otherwise the styles read before would be lost.
    EXPECT_FALSE(PluginStyles::parseText("<styles><style name=\"x\""));
    EXPECT_TRUE(PluginStyles::getTextStyle("Dimbo"));
}

TEST(SimpleTextField, EveryAlignmentGetsItsOwnCopyOfTheStyle) {
    parseFixtureAs("en");
    auto left = SimpleTextField::create("Dimbo", "left");
    auto centred = SimpleTextField::create("Dimbo", "center");
    auto stored = PluginStyles::getTextStyle("Dimbo");
    // These compare pointers. With a shared format, centring one field would also centre the
    // others of that style and change the stored entry.
    EXPECT_NE(left->format, stored);
    EXPECT_NE(centred->format, stored);
    EXPECT_NE(left->format, centred->format);
    EXPECT_EQ(left->format->align, "left");
    EXPECT_EQ(centred->format->align, "center");
    EXPECT_FALSE(stored->align);  // the stored style keeps no alignment
    EXPECT_EQ(centred->format->styleName, "Dimbo");
    EXPECT_EQ(centred->format->size, 80);
    EXPECT_EQ(centred->textFormat().align, engine::TextAlign::Center);
    EXPECT_EQ(centred->textFormat().font, "Dimbo Regular");
    EXPECT_EQ(centred->textFormat().color, 0x0a4390u);
}

TEST(SimpleTextField, FixedSettingsAndMeasuredSize) {
    parseFixtureAs("en");
    auto single = SimpleTextField::create("Plain");
    EXPECT_FALSE(single->selectable());
    EXPECT_TRUE(single->embedFonts());
    EXPECT_FALSE(single->wordWrap());
    EXPECT_FALSE(single->multiline());
    auto multi = SimpleTextField::create("Plain", "left", true);
    EXPECT_TRUE(multi->wordWrap());
    EXPECT_TRUE(multi->multiline());

    // Installed after the fields were created, so they must ask the global engine when measured
    // rather than hold on to a font.
    MonoEngine mono;
    engine::TextEngine::setGlobal(&mono);
    EXPECT_EQ(single->textWidth(), 4);  // empty text: the gutter only
    single->autoText("Hello");
    // Five letters of 10 plus the gutter of 4 make 54; one line of 20 plus 4 makes 24. autoText
    // also fits the box to the text, so width and height give the same numbers.
    EXPECT_EQ(single->textWidth(), 54);
    EXPECT_EQ(single->textHeight(), 24);
    EXPECT_EQ(single->width(), 54);
    EXPECT_EQ(single->height(), 24);
    // The engine is a local object, so the global pointer must not outlive it.
    engine::TextEngine::setGlobal(nullptr);
}

TEST(SimpleTextField, UnknownStyleTakesTheDefaultStyle) {
    parseFixtureAs("en");
    auto f = SimpleTextField::create("nothere");
    EXPECT_EQ(f->format->styleName, "Fallback");
    EXPECT_EQ(f->format->size, 20);
}
