/*
 * Checks the typed key-value store behind the game's settings. A value is read back only as the
 * type it was written with, and an empty text, zero or NaN counts as not being there. The second
 * test writes values, reopens the store as a new start would, and looks for them again. The store
 * is static, so each test begins with a reset.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../../support/ServiceTestEnv.hpp"
#include "framework/plugins/PluginSettings.hpp"

using tavlora::PluginSettings;

TEST(PluginSettings, EmptyZeroOrNoneReadsAsAbsent) {
    ServiceTestEnv env;
    PluginSettings::reset();
    EXPECT_FALSE(PluginSettings::hasBool("never"));
    EXPECT_FALSE(PluginSettings::getBool("never"));
    EXPECT_EQ(PluginSettings::getNumber("never"), 0);
    EXPECT_FALSE(PluginSettings::getString("never"));

    PluginSettings::setString("text", "7");
    PluginSettings::setNumber("number", 7);
    EXPECT_EQ(PluginSettings::getNumber("text"), 0);        // a text is not a number
    EXPECT_FALSE(PluginSettings::getString("number"));      // nor a number a text
    EXPECT_EQ(PluginSettings::getNumber("number"), 7);
    EXPECT_EQ(PluginSettings::getString("text"), "7");

    PluginSettings::setString("empty", "");
    PluginSettings::setNumber("zero", 0);
    // NaN needs a case of its own: it converts to true in C++, so a plain truth test would let it
    // through.
    PluginSettings::setNumber("nan", std::nan(""));
    EXPECT_FALSE(PluginSettings::getString("empty"));
    EXPECT_FALSE(PluginSettings::hasBool("empty"));
    EXPECT_FALSE(PluginSettings::hasBool("zero"));
    EXPECT_EQ(PluginSettings::getNumber("nan"), 0);
    EXPECT_TRUE(PluginSettings::hasBool("number"));
    EXPECT_FALSE(PluginSettings::getBool("text"));          // only the text "true" is true
}

TEST(PluginSettings, ValuesSurviveARestartAndResetClearsThem) {
    ServiceTestEnv env;
    PluginSettings::reset();
    // A stored false differs from a stored zero: hasBool must report it as present, so that
    // "switched off" is not taken for "never set".
    PluginSettings::setBool("sound_fx", false);
    PluginSettings::setBool("other", true);
    PluginSettings::setNumber("n", 2.5);

    PluginSettings::reopen();  // a new start reads the file again
    EXPECT_TRUE(PluginSettings::hasBool("sound_fx"));
    EXPECT_FALSE(PluginSettings::getBool("sound_fx"));
    EXPECT_TRUE(PluginSettings::getBool("other"));
    EXPECT_EQ(PluginSettings::getNumber("n"), 2.5);

    PluginSettings::reset();
    // Reopening after the reset shows that the values are gone from the file as well, not just
    // from memory.
    PluginSettings::reopen();
    for (const char* k : {"sound_fx", "other", "n"}) EXPECT_FALSE(PluginSettings::hasBool(k)) << k;
}
