#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "game/screens/spellingscreen/SpellingChoices.hpp"
#include "game/screens/spellingscreen/rules/RuleRandom.hpp"
#include "game/screens/spellingscreen/rules/WordHussler.hpp"
#include "game/screens/spellingscreen/rules/ruletypes/ReplaceWithRule.hpp"

namespace tavlora {
namespace {

using Texts = std::array<std::string, 4>;

struct Case {
    const char* lang;
    const char* word;
    int correct;
    Texts shown;
};

// The right word in capitals where `correct` says; the generator's misspellings of the
// lower-cased word, in capitals, on the other buttons in button order; blanks once it has none.
TEST(SpellingChoices, RightWordOnItsButtonMisspellingsInOrderOnTheOthers) {
    const Case cases[] = {
        {"DE", "Name", 0, {"NAME", "NAHME", "NAMME", "NAAME"}},
        {"DE", "Name", 2, {"NAHME", "NAMME", "NAME", "NAAME"}},
        {"DE", "Name", 3, {"NAHME", "NAMME", "NAAME", "NAME"}},
        {"EN", "cat", 1, {"KAT", "CAT", "CATE", "CET"}},
        // Equal misspellings from two rules are shown as they come.
        {"DE", "Plan", 1, {"PRAN", "PLAN", "PLÄN", "PRAN"}},
        // No rule applies: the wrong buttons stay blank.
        {"DE", "ja", 2, {"", "", "JA", ""}},
        // The sharp s stays one letter in capitals, so "ss" never looks like the right word.
        {"DE", "Straße", 0, {"STRAẞE", "STRAHẞE", "STRASSE", "SPRAẞE"}},
    };
    for (const Case& c : cases) {
        RuleRandom::SetSource([] { return 0.0; });
        SpellingChoices choices = SpellingChoices::Make(c.word, c.lang, c.correct);
        RuleRandom::SetSource({});
        EXPECT_EQ(choices.texts(), c.shown) << c.word << " on " << c.correct;
        EXPECT_EQ(choices.right(), c.shown[static_cast<std::size_t>(c.correct)]);
        for (int b = 0; b < 4; ++b) EXPECT_EQ(choices.IsRight(b), b == c.correct) << c.word << " button " << b;
    }
}

// A rule list under which a misspelling comes out, in capitals, exactly as the right word: the
// player cannot tell the two buttons apart, so both count as right; a blank one never does.
TEST(SpellingChoices, AMisspellingShownExactlyAsTheWordCountsAsRight) {
    RuleList* german = WordHussler::RulesFor("DE");
    ASSERT_NE(german, nullptr);
    RuleList capitalSharpS;
    capitalSharpS.push_back(std::make_unique<ReplaceWithRule>(TextList{U"ß"}, TextList{U"ẞ"}));
    std::swap(*german, capitalSharpS);
    SpellingChoices choices = SpellingChoices::Make("Fuß", "DE", 1);
    std::swap(*german, capitalSharpS);

    EXPECT_EQ(choices.texts(), (Texts{"FUẞ", "FUẞ", "", ""}));
    EXPECT_TRUE(choices.IsRight(0));
    EXPECT_TRUE(choices.IsRight(1));
    EXPECT_FALSE(choices.IsRight(2));
    EXPECT_FALSE(choices.IsRight(3));
    EXPECT_FALSE(choices.IsRight(4));
}

}  // namespace
}  // namespace tavlora
