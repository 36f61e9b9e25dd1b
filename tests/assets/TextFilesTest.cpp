// The translation, style, configuration, drop-down and font files: each must
// parse and hold what the game looks up in it.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../support/NamedAssets.hpp"

namespace tavlora::testassets {
namespace {

// Checks the XML assets in two ways: most tests parse them with pugixml and compare keys,
// attributes and order with tables held here, while the encoding test also looks at raw bytes,
// which the parser would hide. Translation files pass through parse() into a flat section.key map,
// and the English map serves as the reference for the other languages. The style test joins two
// files, since a style names a font that the font list must define. The tests share no state and
// load their files themselves, so they can run in any order.
std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A load failure is recorded with EXPECT, because ASSERT cannot be used in a function that returns
// a value. The caller still gets a document, and lookups in an empty one give null nodes and empty
// strings, so its own checks then fail too.
pugi::xml_document parse(std::string_view rel) {
    pugi::xml_document doc;
    const auto path = assetsDir() / rel;
    const auto res = doc.load_file(path.string().c_str(), pugi::parse_default, pugi::encoding_utf8);
    EXPECT_TRUE(res) << rel << ": " << res.description();
    return doc;
}

// Text of nothing but blanks comes back empty. Otherwise the second search must find a character,
// so the length is valid: for " Menu\n" the first hit is 1 and the last is 4, which gives 4
// characters.
std::string trimmed(std::string s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// section.key -> text, for every text element below the root
std::map<std::string, std::string> translations(std::string_view code) {
    const std::string rel = "config/text_" + std::string(code) + ".xml";
    auto doc = parse(rel);
    std::map<std::string, std::string> out;
    auto root = doc.document_element();
    EXPECT_STREQ(root.name(), "tavlora") << rel;
    // Goes exactly two levels down, so an element On inside settings becomes "settings.On". Nodes
    // that are not elements are passed over, and a key that occurs twice keeps the later text.
    for (auto section : root.children())
        for (auto text : section.children())
            if (text.type() == pugi::node_element) out[std::string(section.name()) + "." + text.name()] = trimmed(text.text().get());
    return out;
}

// Counts matches that do not overlap, as the search resumes behind the last hit: in "[niveau] x
// [niveau]" the hits are at 0 and 11, so the result is 2. The needle must not be empty, or the
// position would never advance.
size_t count(const std::string& hay, const std::string& needle) {
    size_t n = 0;
    for (auto pos = hay.find(needle); pos != std::string::npos; pos = hay.find(needle, pos + needle.size())) ++n;
    return n;
}

// Every key the game looks up.
std::vector<std::string> gameKeys() {
    std::vector<std::string> keys = {
        "general.menu", "general.backwarning", "general.yes", "general.no",
        "langselect.pickalanguageanddifficulty",
        "facebook.header", "facebook.caption", "facebook.description", "facebook.link", "facebook.img",
        "twitter.description", "flashcard.submit",
        "help.gamemode_flashcards", "help.gamemode_spelling", "help.gamemode_multipicture",
        "menu.gamemode_flashcards", "menu.gamemode_spelling", "menu.gamemode_multipicture",
        "settings.settings", "settings.Language", "settings.Music", "settings.Effects", "settings.On", "settings.Off",
        "gameover.gameover", "gameover.replay", "gameover.mainmenu", "stats.statistics"};
    // Difficulties are numbered from 1, unlike the days and months below, which start at 0.
    for (int i = 1; i <= 4; ++i) keys.push_back("menu.difficulty_" + std::to_string(i));
    for (auto code : kInterfaceLanguages) keys.push_back("settings." + std::string(code));
    for (int i = 0; i < 7; ++i) keys.push_back("stats.day_" + std::to_string(i));
    for (int i = 0; i < 12; ++i) keys.push_back("stats.month_" + std::to_string(i));
    return keys;
}

TEST(TranslationFilesTest, AllLanguagesHoldTheSameNonEmptyKeys) {
    const auto english = translations("EN");
    // The count comes first because at() throws on a missing key; this way the key is reported and
    // the loop goes on.
    for (const auto& key : gameKeys()) EXPECT_TRUE(english.count(key) && !english.at(key).empty()) << key;
    for (auto code : kInterfaceLanguages) {
        SCOPED_TRACE(std::string(code));
        const auto texts = translations(code);
        std::set<std::string> keys, englishKeys;
        // The key sets are compared, not the maps, because the texts differ by language. Equality
        // works in both directions: a key missing from a translation fails, and so does one that
        // English lacks.
        for (const auto& [k, v] : texts) {
            keys.insert(k);
            EXPECT_FALSE(v.empty()) << k;
        }
        for (const auto& [k, v] : english) englishKeys.insert(k);
        EXPECT_EQ(keys, englishKeys);
    }
}

TEST(TranslationFilesTest, ShareTextsCarryEachMarkerOnceAndTheSameLinks) {
    const auto english = translations("EN");
    for (auto code : kInterfaceLanguages) {
        SCOPED_TRACE(std::string(code));
        // Not const, so that operator[] can be used below: a missing key reads as an empty text
        // and fails the marker count instead of throwing.
        auto t = translations(code);
        for (const char* key : {"facebook.description", "twitter.description"}) {
            EXPECT_EQ(count(t[key], "[game modi]"), 1u) << key;
            EXPECT_EQ(count(t[key], "[niveau]"), 1u) << key;
            // The caption must occur word for word in both descriptions and in the header, so a
            // change to it has to be made in all of these texts.
            EXPECT_NE(t[key].find(t["facebook.caption"]), std::string::npos) << key;
        }
        EXPECT_NE(t["facebook.header"].find(t["facebook.caption"]), std::string::npos);
        EXPECT_EQ(t["facebook.link"], english.at("facebook.link"));
        EXPECT_EQ(t["facebook.img"], english.at("facebook.img"));
    }
}

TEST(TranslationFilesTest, EncodingAndFixedTexts) {
    for (auto code : kInterfaceLanguages) {
        const auto bytes = readBytes(assetsDir() / ("config/text_" + std::string(code) + ".xml"));
        // rfind with position 0 can match only at the very start, which makes it a test for a
        // prefix.
        const bool bom = bytes.rfind("\xEF\xBB\xBF", 0) == 0;
        EXPECT_EQ(bom, code == "SE") << code;  // only the Swedish file carries a byte-order mark
        const auto body = bytes.substr(bom ? 3 : 0);
        // The declaration must follow at once, in exactly this spelling; even a blank line before
        // it fails.
        EXPECT_EQ(body.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u) << code;
    }
    // a few texts the screens show as given
    struct Row { const char* code; const char* key; const char* text; };
    // Day 0 is Sunday and month 11 is December, which fixes where both numberings start. The two
    // German rows keep "Menü" and "Menu" apart under their different keys.
    for (const Row& r : {Row{"EN", "stats.day_0", "Sun"}, Row{"EN", "stats.month_11", "December"},
                         Row{"DE", "gameover.mainmenu", "Menü"}, Row{"DE", "general.menu", "Menu"},
                         Row{"SE", "settings.On", "På"}, Row{"ES", "menu.gamemode_multipicture", "Multi-imágenes"},
                         Row{"DK", "gameover.gameover", "Spillet er slut"}, Row{"FR", "flashcard.submit", "Publier"},
                         Row{"NL", "settings.Effects", "Geluid"}})
        EXPECT_EQ(translations(r.code)[r.key], r.text) << r.code << " " << r.key;
}

TEST(StylesFileTest, DefinesEveryStyleTheGameUsesWithAKnownFont) {
    auto doc = parse(kStylesFile);
    auto root = doc.document_element();
    ASSERT_STREQ(root.name(), "styles");
    // The nodes are handles into doc, so doc must outlive this map.
    std::map<std::string, pugi::xml_node> styles;
    for (auto s : root.children("style")) styles[s.attribute("name").value()] = s;

    auto fonts = parse(kFontsFile);
    std::set<std::string> fontNames;
    for (auto f : fonts.document_element().children("font")) {
        fontNames.insert(f.attribute("name").value());
        EXPECT_TRUE(std::filesystem::exists(assetsDir() / "fonts" / f.attribute("file").value()))
            << f.attribute("file").value();
    }

    struct Row { const char* name; const char* font; bool bold; int size; const char* color; };
    // Colours are compared as text, so the case of the hex digits counts: "0x0A4390" would not
    // match "0x0a4390".
    for (const Row& r : {Row{"Example", "Trebuchet", true, 80, "0x990000"},
                         Row{"gamemode flashcards", "Dimbo Regular", true, 100, "0x0a4390"},
                         Row{"gamemode spelling", "Dimbo Regular", true, 100, "0x5407ac"},
                         Row{"gamemode multipicture", "Dimbo Regular", true, 100, "0x417105"},
                         Row{"Dimbo", "Dimbo Regular", true, 80, "0xFFFFFF"},
                         Row{"SpellingWord", "Dimbo Regular", true, 80, "0x2859a5"},
                         Row{"GraphSubtext", "Dimbo Regular", true, 60, "0x000000"},
                         Row{"GraphSubtext2", "Dimbo Regular", false, 50, "0x000000"},
                         Row{"GraphSubtext3", "Dimbo Regular", false, 38, "0x000000"}}) {
        SCOPED_TRACE(r.name);
        // Must stop the test here: operator[] would add an empty node for an unknown name, and
        // std::stoi throws on its empty size.
        ASSERT_TRUE(styles.count(r.name));
        auto s = styles[r.name];
        EXPECT_STREQ(s.attribute("type").value(), "textformat");
        EXPECT_STREQ(s.child_value("font"), r.font);
        EXPECT_TRUE(fontNames.count(r.font));
        // Anything other than the exact text "true" counts as not bold, a missing element
        // included.
        EXPECT_EQ(std::string(s.child_value("bold")) == "true", r.bold);
        EXPECT_EQ(std::stoi(s.child_value("size")), r.size);
        EXPECT_STREQ(s.child_value("color"), r.color);
        EXPECT_STRNE(s.child_value("italic"), "true");
        // Tests that the attribute is absent, so even isDefault="false" fails.
        EXPECT_FALSE(s.attribute("isDefault"));
    }
    // These two entries keep their setting in a value attribute, not in child elements. The
    // comparison is textual, so "0.7" would not equal ".7".
    EXPECT_STREQ(styles["overlayColor"].attribute("value").value(), "0x683C11");
    EXPECT_STREQ(styles["overlayAlpha"].attribute("value").value(), ".7");
}

TEST(ConfigFileTest, HoldsEveryServiceKey) {
    auto doc = parse(kConfigFile);
    auto root = doc.document_element();
    // Asks only that the elements exist directly below the root; their contents are not compared,
    // so an empty one passes.
    for (const char* key : {"analyticsid", "analyticsid_android", "analyticsid_ios", "chartboost_ios_app_id",
                            "chartboost_ios_app_signature", "chartboost_android_app_id",
                            "chartboost_android_app_signature"})
        EXPECT_TRUE(root.child(key)) << key;
}

TEST(DropdownFileTest, ListsTheSevenLanguagesInOrderEachWithItsFile) {
    auto doc = parse(kDropdownFile);
    auto root = doc.document_element();
    ASSERT_STREQ(root.name(), "menu");
    // A vector of pairs, because the order of the entries is part of the check; a map would sort
    // them by code.
    std::vector<std::pair<std::string, std::string>> items;
    for (auto i : root.children("item")) items.emplace_back(i.attribute("value").value(), i.attribute("caption").value());
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"NL", "Nederlands"}, {"EN", "Engels"}, {"DE", "Duits"}, {"DK", "Deens"},
        {"FR", "Frans"}, {"SE", "Zweeds"}, {"ES", "Spaans"}};
    EXPECT_EQ(items, expected);
    // The item value doubles as the code in the translation file name, so "NL" needs
    // config/text_NL.xml.
    for (const auto& [value, caption] : items)
        EXPECT_TRUE(std::filesystem::exists(assetsDir() / ("config/text_" + value + ".xml"))) << value;
}

}  // namespace
}  // namespace tavlora::testassets
