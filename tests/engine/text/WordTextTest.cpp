/*
 * Checks conversion between UTF-8 and UTF-32, change of case, and composed accents on non-ASCII
 * samples.
 */
#include "engine/text/WordText.hpp"

#include <gtest/gtest.h>

using engine::WordText;

TEST(WordTextTest, ConvertsAndChangesCaseLetterByLetter) {
    EXPECT_EQ(WordText::FromUtf8("straße"), U"straße");
    EXPECT_EQ(WordText::ToUtf8(U"ŒUF"), "ŒUF");
    EXPECT_EQ(WordText::ToLower(U"ÆBLE STRAẞE"), U"æble straße");
    EXPECT_EQ(WordText::ToUpper(U"straße"), U"STRAẞE");
    EXPECT_EQ(WordText::ToNfc("cafe\xCC\x81"), "caf\xC3\xA9");

    bool valid = true;
    // The literal is split because "\xFFb" would be read as one longer hex escape.
    EXPECT_EQ(WordText::FromUtf8("a\xFF" "b", &valid), U"a\uFFFDb");
    EXPECT_FALSE(valid);
}
