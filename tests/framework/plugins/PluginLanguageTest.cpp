#include <gtest/gtest.h>

#include "../../support/ServiceTestEnv.hpp"
#include "framework/plugins/PluginLanguage.hpp"
#include "framework/utils/l.hpp"

using tavlora::PluginLanguage;

namespace {
struct ChainCase {
    const char* deviceLang;
    const char* osLocale;
    const char* forceto;  // null: the device language
    const char* iso;      // code loaded
    const char* yes;      // general.yes of the file read
};

class LanguageTest : public ::testing::Test {
protected:
    ServiceTestEnv env;
    void SetUp() override { PluginLanguage::default_iso = "en"; }
};
}  // namespace

TEST_F(LanguageTest, FallBackChainPicksTheRightFile) {
    const ChainCase cases[] = {
        {"en-gb", "en_GB", nullptr, "en", "yes"},
        {"ca", "ca_ES", nullptr, "es", "s\xC3\xAD"},  // Catalan reads Spanish
        {"da", "da-DK", nullptr, "en", "yes"},        // no Danish file by this code, nor by the locale
        {"pt", "nl-NL", nullptr, "nl", "ja"},         // the OS locale's language
        {"sv", "C", nullptr, "en", "yes"},            // a "C" locale names no language
        {"fr", "nl_NL", nullptr, "nl", "ja"},         // a file that does not parse counts as missing
        {"en", "en_US", "SE", "SE", "ja"},            // settings code, file with a byte-order mark
        {"en", "en_US", "DK", "en", "yes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.deviceLang) + " / " + c.osLocale + " / " + (c.forceto ? c.forceto : "-"));
        PluginLanguage::default_iso = "en";
        env.device.language = c.deviceLang;
        env.device.osLocale = c.osLocale;
        PluginLanguage::SetToOSLang();
        if (c.forceto)
            PluginLanguage::loadLanguage(std::string(c.forceto));
        else
            PluginLanguage::loadLanguage();
        EXPECT_EQ(PluginLanguage::iso, c.iso);
        EXPECT_EQ(tavlora::l("general.yes"), c.yes);
    }
}

TEST_F(LanguageTest, EmptyDeviceLanguageUsesFirstPreferredLanguage) {
    env.device.language = "";
    env.device.preferredLanguages = {"NL-be", "en"};
    env.device.osLocale = "nl_NL";
    PluginLanguage::SetToOSLang();
    PluginLanguage::loadLanguage();
    EXPECT_EQ(PluginLanguage::iso, "nl");  // nl-be has no file; the locale's nl has
}

TEST_F(LanguageTest, TextsGetBreaksAndCharacterReferences) {
    PluginLanguage::loadLanguage(std::string("SE"));
    EXPECT_EQ(PluginLanguage::getTranslation("help.twolines"), "F\xC3\xB6rst\n<andra>");
    PluginLanguage::loadLanguage(std::string("en"));
    EXPECT_EQ(PluginLanguage::getTranslation("help.twolines"), "First\nsecond & third");
    EXPECT_EQ(PluginLanguage::addBreaks("a[br][br]b"), "a\n\nb");
}

TEST_F(LanguageTest, MissingKeysGiveTheMarkerAndAnErrorLine) {
    PluginLanguage::loadLanguage(std::string("en"));
    for (const char* key : {"general.nothere", "general", "general.empty", "nosection.yes", "yes", ""}) {
        SCOPED_TRACE(key);
        env.console.clear();
        EXPECT_EQ(tavlora::l(key), "TRANSLATION_NOT_FOUND");
        EXPECT_TRUE(env.logged(std::string("3:[ERROR] No translation found,") + key));
    }
}

TEST(LanguageInstall, WithoutAnyTranslationFileEveryLookupIsTheMarker) {
    ServiceTestEnv env(std::filesystem::temp_directory_path());
    PluginLanguage::default_iso = "de";
    env.device.language = "xx";
    PluginLanguage::loadLanguage();  // must end, not loop between fall-backs
    EXPECT_EQ(tavlora::l("general.yes"), "TRANSLATION_NOT_FOUND");
    PluginLanguage::default_iso = "en";
}
