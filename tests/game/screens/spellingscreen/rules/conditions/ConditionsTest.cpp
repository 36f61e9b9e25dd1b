/*
 * Checks the conditions that decide whether a rule may change a piece of text found in a word.
 * Each table row builds one condition, hands it the word, the found text and its position, and
 * compares the answer with the expected one; a single test body serves all the tables. The rows
 * concentrate on the edges: neighbours outside the word, matches of two letters, spaces and the
 * mark "#". Two tests at the end pin what the conditions about letters rest on, namely which texts
 * count as vowels and what is read outside a word.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/text/WordText.hpp"
#include "game/screens/spellingscreen/rules/langrules/RuleSetBuilder.hpp"

using engine::WordText;

namespace tavlora {
namespace {

using namespace rulesetbuilder;

// `found` is the matched text and `index` the place of its first letter in `word`, counted from 0;
// the two must agree with the word, as nothing here checks them. `make` builds the condition when
// the test runs, so a row can be copied into the table and no two rows share a condition.
struct ConditionCase {
    const char* what;
    std::function<ConditionPtr()> make;
    std::u32string word;
    std::u32string found;
    std::int32_t index;
    bool holds;
};

// Names the failing row in GoogleTest's output, with the word as UTF-8 because a narrow stream
// cannot print UTF-32 text.
std::ostream& operator<<(std::ostream& out, const ConditionCase& c) {
    return out << c.what << " on \"" << WordText::ToUtf8(c.word) << "\" at " << c.index;
}

// Needs no clean-up: the conditions get all they look at through Check and no draws are set.
class ConditionTable : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(ConditionTable, HoldsExactlyWhereExpected) {
    const auto& c = GetParam();
    EXPECT_EQ(c.make()->Check(c.word, c.found, c.index), c.holds);
}

// A neighbour outside the word is no letter: every condition needing it fails.
INSTANTIATE_TEST_SUITE_P(FirstLetter, ConditionTable, ::testing::Values(
    ConditionCase{"PrecededByVowel", [] { return C<PrecededByVowel>(); }, U"abc", U"a", 0, false},
    ConditionCase{"PrecededByConsonant", [] { return C<PrecededByConsonant>(); }, U"abc", U"a", 0, false},
    ConditionCase{"SurroundedByVowels", [] { return C<SurroundedByVowels>(); }, U"aba", U"a", 0, false},
    ConditionCase{"SurroundedByConsonants", [] { return C<SurroundedByConsonants>(); }, U"bcd", U"b", 0, false},
    ConditionCase{"RelCharIs(-1)", [] { return C<RelCharIs>(-1, U"#"); }, U"abc", U"a", 0, false},
    ConditionCase{"RelCharIsType(-1, vowel)", [] { return C<RelCharIsType>(-1, vowel); }, U"abc", U"a", 0, false},
    ConditionCase{"RelCharIsType(-1, consonant)", [] { return C<RelCharIsType>(-1, consonant); }, U"bcd", U"b", 0,
                  false},
    ConditionCase{"RelCharIsSame(-1)", [] { return C<RelCharIsSame>(-1); }, U"aa", U"a", 0, false},
    ConditionCase{"not RelCharIsType(-1, consonant) at the start",
                  [] { return Not(C<RelCharIsType>(-1, consonant)); }, U"bcd", U"b", 0, true},
    ConditionCase{"not RelCharIsType(-1, consonant) after a vowel",
                  [] { return Not(C<RelCharIsType>(-1, consonant)); }, U"abc", U"b", 1, true},
    ConditionCase{"not RelCharIsType(-1, consonant) after a consonant",
                  [] { return Not(C<RelCharIsType>(-1, consonant)); }, U"xbc", U"b", 1, false},
    ConditionCase{"PrecededByVowel(2)", [] { return C<PrecededByVowel>(2); }, U"aab", U"b", 2, true},
    ConditionCase{"PrecededByVowel(2) past the start", [] { return C<PrecededByVowel>(2); }, U"ab", U"b", 1, false},
    ConditionCase{"PrecededByConsonant(2)", [] { return C<PrecededByConsonant>(2); }, U"xab", U"b", 2, false}));

// What follows is counted from the end of the match. In "cat" the match "at" starts at 1 and is 2
// long, so its next letter would be at 3, outside the word, and the consonant condition fails;
// counted from the "a" it would meet the "t" and hold. IsLastLetter likewise asks whether the
// match ends the word: "en" in "laufen" ends at 4 + 2 = 6, the word's length, while in "endlos" it
// ends at 2 of 6.
INSTANTIATE_TEST_SUITE_P(LastLetter, ConditionTable, ::testing::Values(
    ConditionCase{"FollowedByVowel", [] { return C<FollowedByVowel>(); }, U"cat", U"t", 2, false},
    ConditionCase{"FollowedByConsonant", [] { return C<FollowedByConsonant>(); }, U"cat", U"t", 2, false},
    ConditionCase{"NextCharIs", [] { return C<NextCharIs>(W{U"e", U"i"}); }, U"cat", U"t", 2, false},
    ConditionCase{"RelCharIs(+1)", [] { return C<RelCharIs>(+1, U"#"); }, U"cat", U"t", 2, false},
    ConditionCase{"RelCharIsType(+1, consonant)", [] { return C<RelCharIsType>(+1, consonant); }, U"cat", U"at", 1,
                  false},
    ConditionCase{"RelCharIsSame(+1)", [] { return C<RelCharIsSame>(+1); }, U"cat", U"t", 2, false},
    ConditionCase{"IsLastLetter for en in laufen", [] { return C<IsLastLetter>(); }, U"laufen", U"en", 4, true},
    ConditionCase{"IsLastLetter for en in endlos", [] { return C<IsLastLetter>(); }, U"endlos", U"en", 0, false},
    ConditionCase{"IsNotLastLetter for en in laufen", [] { return C<IsNotLastLetter>(); }, U"laufen", U"en", 4,
                  false},
    ConditionCase{"IsNotLastLetter for en in endlos", [] { return C<IsNotLastLetter>(); }, U"endlos", U"en", 0,
                  true}));

// In "ice cream" the "e" at 2 stands between "c" and the space at 3, so both consonant conditions
// hold only because a space counts as a consonant; words of several parts depend on this.
// NextCharIs holds when one of its listed letters follows: "ci" matches the second entry, "ca"
// none, and "c" has nothing after it. For "ou" at 1 in "gouw" the letter looked at is at 1 + 2 =
// 3, the "w".
INSTANTIATE_TEST_SUITE_P(Neighbours, ConditionTable, ::testing::Values(
    // A space is a consonant.
    ConditionCase{"SurroundedByConsonants", [] { return C<SurroundedByConsonants>(); }, U"ice cream", U"e", 2, true},
    ConditionCase{"FollowedByConsonant", [] { return C<FollowedByConsonant>(); }, U"ice cream", U"e", 2, true},
    ConditionCase{"FollowedByVowel", [] { return C<FollowedByVowel>(); }, U"ice cream", U"c", 1, true},
    ConditionCase{"SurroundedByVowels", [] { return C<SurroundedByVowels>(); }, U"ama", U"m", 1, true},
    ConditionCase{"NextCharIs in c", [] { return C<NextCharIs>(W{U"e", U"i"}); }, U"c", U"c", 0, false},
    ConditionCase{"NextCharIs in ca", [] { return C<NextCharIs>(W{U"e", U"i"}); }, U"ca", U"c", 0, false},
    ConditionCase{"NextCharIs in ci", [] { return C<NextCharIs>(W{U"e", U"i"}); }, U"ci", U"c", 0, true},
    ConditionCase{"NextCharIs after a two-letter match", [] { return C<NextCharIs>(W{U"w"}); }, U"gouw", U"ou", 1,
                  true}));

// A positive offset counts from the last letter of the match, zero and negative ones from the
// first. For "bc" at 1 in "abcx", +1 is position 3, the "x", +2 is position 4 and outside the
// word, and 0 is the "b" itself. For "cx" at 2, -2 is position 0, the "a". With a match of one
// letter both ways agree: from the "a" of "name", +1 is "m" and +2 is "e".
INSTANTIATE_TEST_SUITE_P(Relative, ConditionTable, ::testing::Values(
    ConditionCase{"RelCharIs(+1) after ou", [] { return C<RelCharIs>(+1, U"w"); }, U"gouw", U"ou", 1, true},
    ConditionCase{"RelCharIs(+1) after bc", [] { return C<RelCharIs>(+1, U"x"); }, U"abcx", U"bc", 1, true},
    ConditionCase{"RelCharIs(+2) after bc", [] { return C<RelCharIs>(+2, U"x"); }, U"abcx", U"bc", 1, false},
    ConditionCase{"RelCharIs(-2)", [] { return C<RelCharIs>(-2, U"a"); }, U"abcx", U"cx", 2, true},
    ConditionCase{"RelCharIs(0) is the first letter", [] { return C<RelCharIs>(0, U"b"); }, U"abcx", U"bc", 1, true},
    ConditionCase{"RelCharIsSame(-1) at the second e", [] { return C<RelCharIsSame>(-1); }, U"zee", U"e", 2, true},
    ConditionCase{"RelCharIsSame(-1) at the first e", [] { return C<RelCharIsSame>(-1); }, U"zee", U"e", 1, false},
    ConditionCase{"RelCharIsType(+1, consonant)", [] { return C<RelCharIsType>(+1, consonant); }, U"name", U"a", 1,
                  true},
    ConditionCase{"RelCharIsType(+2, vowel)", [] { return C<RelCharIsType>(+2, vowel); }, U"name", U"a", 1, true},
    ConditionCase{"RelCharIsType(+2, consonant)", [] { return C<RelCharIsType>(+2, consonant); }, U"name", U"a", 1,
                  false}));

// These conditions take the match as a whole. "ch" is not one of the single vowels, so it counts
// as a consonant, and it differs from "h" although it ends in one. Positions count from 0, so the
// "h" of "chat" is at index 1 and is not the first letter.
INSTANTIATE_TEST_SUITE_P(MatchAndPosition, ConditionTable, ::testing::Values(
    ConditionCase{"CharIsConsonant for ch", [] { return C<CharIsConsonant>(); }, U"chat", U"ch", 0, true},
    ConditionCase{"CharIsVowel for ch", [] { return C<CharIsVowel>(); }, U"chat", U"ch", 0, false},
    ConditionCase{"CharIsVowel for a", [] { return C<CharIsVowel>(); }, U"chat", U"a", 2, true},
    ConditionCase{"CharIs compares the whole match", [] { return C<CharIs>(U"h"); }, U"chat", U"ch", 0, false},
    ConditionCase{"CharIs", [] { return C<CharIs>(U"h"); }, U"chat", U"h", 1, true},
    ConditionCase{"IsFirstLetter", [] { return C<IsFirstLetter>(); }, U"chat", U"h", 1, false},
    ConditionCase{"IsAtIndex", [] { return C<IsAtIndex>(1); }, U"chat", U"h", 1, true}));

// "#" stands for no letter in every neighbour condition but NextCharIs.
INSTANTIATE_TEST_SUITE_P(HashMark, ConditionTable, ::testing::Values(
    ConditionCase{"PrecededByConsonant after #", [] { return C<PrecededByConsonant>(); }, U"a#b", U"b", 2, false},
    ConditionCase{"not PrecededByConsonant after #", [] { return Not(C<PrecededByConsonant>()); }, U"a#b", U"b", 2,
                  true},
    ConditionCase{"FollowedByConsonant before #", [] { return C<FollowedByConsonant>(); }, U"a#b", U"a", 0, false},
    ConditionCase{"RelCharIs(-1, #)", [] { return C<RelCharIs>(-1, U"#"); }, U"a#b", U"b", 2, false},
    ConditionCase{"RelCharIsSame(-1) for #", [] { return C<RelCharIsSame>(-1); }, U"##", U"#", 1, false},
    ConditionCase{"NextCharIs(#) before #", [] { return C<NextCharIs>(W{U"#"}); }, U"a#b", U"a", 0, true},
    ConditionCase{"NextCharIs(#) past the end", [] { return C<NextCharIs>(W{U"#"}); }, U"ab", U"b", 1, true}));

// Not turns round the whole answer of the condition inside it, including a failure for want of a
// neighbour; a negated neighbour condition therefore holds at the edge of a word, as the rows for
// the first letter show. The last row builds an AndRule without the And helper, so the class is
// also checked by itself.
INSTANTIATE_TEST_SUITE_P(Operators, ConditionTable, ::testing::Values(
    ConditionCase{"And", [] { return And(C<IsFirstLetter>(), C<CharIs>(U"c")); }, U"chat", U"c", 0, true},
    ConditionCase{"And with one failing", [] { return And(C<IsFirstLetter>(), C<CharIs>(U"x")); }, U"chat", U"c", 0,
                  false},
    ConditionCase{"Or", [] { return Or(C<IsLastLetter>(), C<CharIs>(U"c")); }, U"chat", U"c", 0, true},
    ConditionCase{"Or with both failing", [] { return Or(C<IsLastLetter>(), C<CharIs>(U"x")); }, U"chat", U"c", 0,
                  false},
    ConditionCase{"Not", [] { return Not(C<IsFirstLetter>()); }, U"chat", U"c", 0, false},
    ConditionCase{"AndRule built directly",
                  [] { return std::make_unique<AndRule>(C<IsFirstLetter>(), C<CharIsConsonant>()); }, U"chat", U"c", 0,
                  true}));

// A letter added to or taken from the set changes where vowel and consonant conditions hold, so
// the size is pinned along with the members.
TEST(LetterClassification, VowelsAreExactlyTheListedSingleLetters) {
    EXPECT_EQ(BaseRule::vowelset.size(), 26u);
    for (char32_t v : BaseRule::vowelset) {
        EXPECT_TRUE(BaseRule::IsVowel(std::u32string(1, v))) << WordText::ToUtf8(std::u32string(1, v));
    }
    // Letters easily taken for consonants or forgotten: "y" is a vowel here, and so are the Nordic
    // ones and "œ".
    for (const char32_t* vowel : {U"y", U"œ", U"å", U"æ", U"ø"}) {
        EXPECT_TRUE(BaseRule::IsVowel(vowel)) << WordText::ToUtf8(vowel);
    }
    // Whatever is not a listed vowel is a consonant, even a capital, a space, a digit or a pair of
    // vowels, so words have to be lower-cased before the conditions see them. Some accented
    // vowels, such as "ï" and "ù", fall on this side too. So does the empty text, which therefore
    // could not serve as the sign for a missing neighbour.
    for (const char32_t* consonant : {U"A", U"É", U"ï", U"ì", U"ò", U"ù", U"ÿ", U"ã", U"õ", U"ñ", U"ç", U"ß", U" ",
                                      U"-", U"7", U"ch", U"aa", U""}) {
        EXPECT_FALSE(BaseRule::IsVowel(consonant)) << WordText::ToUtf8(consonant);
        EXPECT_TRUE(BaseRule::IsConsonant(consonant)) << WordText::ToUtf8(consonant);
    }
    // A decomposed é (e + combining acute) is two letters, not the vowel.
    EXPECT_FALSE(BaseRule::IsVowel(U"e\u0301"));
}

// The caller chooses what stands for a missing letter. With "#" a real "#" in the word looks the
// same as the outside, which is why the table for that mark has its own expectations.
TEST(LetterClassification, GetCharGivesNotfoundOutsideTheWord) {
    EXPECT_EQ(BaseRule::GetChar(U"abc", 1, U"#"), U"b");
    // The index is signed so that a caller at position 0 can ask for the letter before it.
    EXPECT_EQ(BaseRule::GetChar(U"abc", -1, U"#"), U"#");
    // Position 3 equals the word's length and is the first one past the end.
    EXPECT_EQ(BaseRule::GetChar(U"abc", 3, U"?"), U"?");
}

} // namespace
} // namespace tavlora
