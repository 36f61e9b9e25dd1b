/*
 * Reads the translation and style files from the source tree instead of the fixtures, so a broken
 * or incomplete shipped file fails here. The first test loads each language by its code and looks
 * up a few keys, the second parses the styles and checks the names listed there. Language and
 * style table are static, so each test sets what it needs.
 */
#include <gtest/gtest.h>

#include "../../support/ServiceTestEnv.hpp"
#include "framework/SimpleTextField.hpp"
#include "framework/plugins/PluginLanguage.hpp"
#include "framework/plugins/PluginStyleChanger.hpp"
#include "framework/plugins/PluginStyles.hpp"
#include "framework/utils/l.hpp"

using tavlora::PluginLanguage;

// The translation and styles files the game ships, read the way the game reads them.
TEST(ShippedTexts, EveryLanguageFileReadsWithItsOwnCode) {
    ServiceTestEnv env(TAVLORA_SOURCE_DIR);
    const std::pair<const char*, const char*> yes[] = {{"EN", "yes"}, {"NL", "ja"}, {"DE", "ja"}, {"DK", "ja"},
                                                       {"FR", "oui"}, {"ES", "s\xC3\xAD"}, {"SE", "ja"}};
    for (const auto& [code, word] : yes) {
        SCOPED_TRACE(code);
        PluginLanguage::loadLanguage(std::string(code));
        // The code is kept as it was passed. A fall-back to another language would leave a
        // different code here, even where the word is the same, as "ja" is for four of them.
        EXPECT_EQ(PluginLanguage::iso, code);
        EXPECT_EQ(tavlora::l("general.yes"), word);
        EXPECT_NE(tavlora::l("stats.day_0"), "TRANSLATION_NOT_FOUND");
        // The bracketed placeholder must stay in the text unchanged in each translation.
        EXPECT_NE(tavlora::l("twitter.description").find("[game modi]"), std::string::npos);
    }
    PluginLanguage::loadLanguage(std::string("en"));
    EXPECT_EQ(tavlora::l("stats.day_0"), "Sun");
    EXPECT_EQ(tavlora::l("menu.difficulty_3"), "hard");
    // Lookups that fail write an error line, so an empty console covers the whole run of languages
    // above.
    EXPECT_TRUE(env.console.empty());
}

TEST(ShippedTexts, StylesFileGivesTheInspectorsSpellingWordLine) {
    ServiceTestEnv env(TAVLORA_SOURCE_DIR);
    PluginLanguage::iso = "en";
    tavlora::PluginStyles::clear();
    auto text = env.storage->readAsset(tavlora::PluginStyles::url);
    ASSERT_TRUE(text);
    ASSERT_TRUE(tavlora::PluginStyles::parseText(*text));
    for (const char* name : {"Dimbo", "gamemode flashcards", "gamemode spelling", "gamemode multipicture",
                             "SpellingWord", "GraphSubtext", "GraphSubtext2", "GraphSubtext3"})
        EXPECT_TRUE(tavlora::PluginStyles::getTextStyle(name)) << name;
    // The shipped file sets no default style, so a misspelt style name finds no fall-back there.
    EXPECT_FALSE(tavlora::PluginStyles::defaultTextStyle);
    auto word = tavlora::SimpleTextField::create("SpellingWord", "center");
    std::string panel = tavlora::PluginStyleChanger::describe(*word);
    // Searches for a part of the panel because the first line, the measured size, is not checked
    // here.
    EXPECT_NE(panel.find("\nStyle: SpellingWord\nSize: 80\nColor: 2859a5"), std::string::npos) << panel;
}
