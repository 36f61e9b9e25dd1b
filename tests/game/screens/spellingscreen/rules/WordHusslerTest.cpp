/*
 * Checks the misspelling generator: which texts it gives for a word call after call, which rule
 * made each one, and what a reset undoes. Tables of words pin texts and rule numbers per language,
 * single tests cover resets, used-up rules, UTF-8 text and unknown languages, and a simple
 * generator written here serves as the yardstick for the real one. The rules belong to the
 * language, not to a generator, and remember what they have changed, so a test must call Reset
 * before it counts on a fresh start. The source of random draws is shared as well and has to be
 * set back after use.
 */
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/text/WordText.hpp"
#include "game/screens/spellingscreen/rules/RuleRandom.hpp"
#include "game/screens/spellingscreen/rules/WordHussler.hpp"

using engine::WordText;

namespace tavlora {
namespace {

// Rule 0 with an empty text stands for a call in which no rule could change the word.
struct Variant {
    std::u32string text;
    int rule; // row number in the language's list, counted from 1
};

// The test makes one call per entry of `expected`, so a row may hold more than three: "name" has
// four.
struct ThreeCalls {
    const char* lang;
    std::u32string word;
    std::vector<Variant> expected;
};

// GoogleTest prints a row through this when a test fails. It must stay in the namespace of the
// type to be found, and the word becomes UTF-8 because a narrow stream cannot print UTF-32 text.
std::ostream& operator<<(std::ostream& out, const ThreeCalls& c) {
    return out << c.lang << " " << WordText::ToUtf8(c.word);
}

// None of these words leaves a choice to chance, so every draw of the
// generator must give the same three misspellings.
class ThreeCallsTable : public ::testing::TestWithParam<ThreeCalls> {
protected:
    // Without this the last constant draw would stay in force for whichever test runs next.
    void TearDown() override { RuleRandom::SetSource({}); }
};

TEST_P(ThreeCallsTable, GivesTheseMisspellingsFromTheseRules) {
    const auto& c = GetParam();
    // The bottom, the middle and nearly the top of the range of draws: a rule that picked by
    // chance would differ between them.
    for (double draw : {0.0, 0.5, 0.999}) {
        RuleRandom::SetSource([draw] { return draw; });
        WordHussler hussler(c.lang);
        // The rules still remember the changes made under the previous draw; without this "boek"
        // would not start at "buk" again.
        hussler.Reset();
        for (std::size_t call = 0; call < c.expected.size(); ++call) {
            const std::u32string got = hussler.HussleWord(std::u32string_view(c.word));
            const Variant& want = c.expected[call];
            EXPECT_EQ(WordText::ToUtf8(got), WordText::ToUtf8(want.text)) << "call " << call + 1 << ", draw " << draw;
            // lastRule() counts from 0 and is -1 when no rule worked, so adding 1 gives the
            // table's numbers, with 0 for none.
            EXPECT_EQ(hussler.lastRule() + 1, want.rule) << "call " << call + 1 << ", draw " << draw;
        }
    }
}

// Numbers do not fall within a row, since earlier rules go first: "boek" gets "buk" from rule 22,
// and when that rule has nothing left for the word, 43 is the next that has.
INSTANTIATE_TEST_SUITE_P(Dutch, ThreeCallsTable, ::testing::Values(
    ThreeCalls{"NL", U"boek", {{U"buk", 22}, {U"poek", 43}, {U"boeg", 44}}},
    ThreeCalls{"NL", U"fiets", {{U"feits", 15}, {U"fits", 23}, {U"feëts", 27}}},
    ThreeCalls{"NL", U"kat", {{U"kadt", 12}, {U"kaat", 24}, {U"kad", 44}}},
    ThreeCalls{"NL", U"geel", {{U"gel", 24}, {U"geël", 26}, {U"gél", 28}}},
    ThreeCalls{"NL", U"stad", {{U"stadt", 12}, {U"staad", 24}, {U"strad", 32}}}));

// One rule may answer several calls: rule 42 first makes "aple" and then "appple" of "apple". For
// "a" no rule fits, and further calls keep giving the empty text.
INSTANTIATE_TEST_SUITE_P(English, ThreeCallsTable, ::testing::Values(
    ThreeCalls{"EN", U"apple", {{U"appel", 32}, {U"aple", 42}, {U"appple", 42}}},
    ThreeCalls{"EN", U"cat", {{U"kat", 34}, {U"cate", 52}, {U"cet", 55}}},
    ThreeCalls{"EN", U"book", {{U"bok", 41}, {U"booke", 52}, {U"buok", 56}}},
    ThreeCalls{"EN", U"ball", {{U"bal", 43}, {U"balle", 52}, {U"bell", 55}}},
    ThreeCalls{"EN", U"a", {{U"", 0}, {U"", 0}, {U"", 0}}}));

// Equal texts from different rules are not filtered out: "plan" becomes "pran" by rule 19 and
// again by rule 41.
INSTANTIATE_TEST_SUITE_P(German, ThreeCallsTable, ::testing::Values(
    ThreeCalls{"DE", U"name", {{U"nahme", 1}, {U"namme", 2}, {U"naame", 24}, {U"namer", 29}}},
    ThreeCalls{"DE", U"katze", {{U"kaze", 6}, {U"kattze", 6}, {U"katzer", 29}}},
    ThreeCalls{"DE", U"fisch", {{U"pfisch", 5}, {U"fich", 8}, {U"phisch", 32}}},
    ThreeCalls{"DE", U"hund", {{U"hünd", 30}, {U"hond", 40}, {U"hunt", 42}}},
    ThreeCalls{"DE", U"ei", {{U"ai", 16}, {U"ie", 26}, {U"e", 50}}},
    ThreeCalls{"DE", U"plan", {{U"pran", 19}, {U"plän", 30}, {U"pran", 41}}},
    ThreeCalls{"DE", U"ja", {{U"", 0}, {U"", 0}, {U"", 0}}}));

// The numbers are positions, so a rule inserted ahead of others moves them: a new one before rule
// 20 would turn the 20 of "aller", "maison" and "pomme" into 21.
INSTANTIATE_TEST_SUITE_P(French, ThreeCallsTable, ::testing::Values(
    ThreeCalls{"FR", U"aller", {{U"allier", 7}, {U"aler", 20}, {U"allerre", 29}}},
    ThreeCalls{"FR", U"maison", {{U"maisaun", 14}, {U"maisson", 20}, {U"miaison", 24}}},
    ThreeCalls{"FR", U"pomme", {{U"paumme", 14}, {U"pome", 20}, {U"pomm", 31}}},
    ThreeCalls{"FR", U"table", {{U"tabl", 31}, {U"tables", 34}, {U"tablee", 38}}},
    ThreeCalls{"FR", U"fleur", {{U"flœur", 3}, {U"fleurre", 29}, {U"fluer", 40}}}));

INSTANTIATE_TEST_SUITE_P(Spanish, ThreeCallsTable, ::testing::Values(
    ThreeCalls{"ES", U"casa", {{U"kasa", 9}, {U"quasa", 12}, {U"caxa", 13}}},
    ThreeCalls{"ES", U"coche", {{U"koche", 9}, {U"coce", 10}, {U"quoche", 12}}},
    ThreeCalls{"ES", U"pez", {{U"pes", 15}, {U"péz", 20}, {U"epez", 35}}},
    ThreeCalls{"ES", U"tres", {{U"tre", 1}, {U"trex", 13}, {U"trez", 15}}},
    ThreeCalls{"ES", U"tren", {{U"trén", 20}, {U"treñ", 21}, {U"dren", 28}}}));

INSTANTIATE_TEST_SUITE_P(Danish, ThreeCallsTable, ::testing::Values(
    ThreeCalls{"DA", U"kat", {{U"kåt", 23}, {U"kate", 25}, {U"kad", 27}}},
    ThreeCalls{"DA", U"kage", {{U"kager", 16}, {U"kagge", 22}, {U"kåge", 23}}},
    ThreeCalls{"DA", U"gul", {{U"gule", 25}, {U"kul", 26}, {U"gur", 28}}},
    ThreeCalls{"DA", U"hus", {{U"huse", 25}, {U"hos", 32}, {U"huz", 37}}}));

// Each language counts in its own list: "hus" gets the same three texts as in Danish, but from
// rules 26, 33 and 38 instead of 25, 32 and 37.
INSTANTIATE_TEST_SUITE_P(Swedish, ThreeCallsTable, ::testing::Values(
    ThreeCalls{"SV", U"katt", {{U"kått", 24}, {U"katte", 26}, {U"kadt", 28}}},
    ThreeCalls{"SV", U"bok", {{U"bock", 17}, {U"bök", 24}, {U"boke", 26}}},
    ThreeCalls{"SV", U"kanin", {{U"kannin", 23}, {U"kånin", 24}, {U"kanyn", 25}}},
    ThreeCalls{"SV", U"hus", {{U"huse", 26}, {U"hos", 33}, {U"huz", 38}}}));

TEST(WordHusslerTest, EveryLanguageHasItsWholeList) {
    const std::vector<std::pair<std::string, std::size_t>> sizes = {
        {"NL", 53}, {"EN", 65}, {"DE", 50}, {"DA", 45}, {"FR", 55}, {"ES", 46}, {"SV", 48}};
    for (const auto& [code, size] : sizes) {
        // Stops the test here for a missing list, because the next line dereferences the pointer.
        ASSERT_NE(WordHussler::RulesFor(code), nullptr) << code;
        EXPECT_EQ(WordHussler::RulesFor(code)->size(), size) << code;
        EXPECT_TRUE(WordHussler::HasLanguage(code));
    }
    // Fails when a language is added without a row above.
    EXPECT_EQ(WordHussler::LanguageCodes().size(), sizes.size());
}

TEST(WordHusslerTest, ResetStartsTheWordAgain) {
    WordHussler hussler("DE");
    hussler.Reset();
    // These calls take "nahme", "namme", "naame" and "namer", so "nahme" can come back below only
    // through the reset.
    for (int i = 0; i < 4; ++i) {
        hussler.HussleWord(U"name");
    }
    hussler.Reset();
    EXPECT_TRUE(hussler.applied().empty());
    EXPECT_EQ(hussler.HussleWord(U"name"), U"nahme");
}

TEST(WordHusslerTest, UsedUpRulesAreListedByPosition) {
    WordHussler hussler("EN");
    hussler.Reset();
    EXPECT_EQ(hussler.HussleWord(U"cat"), U"kat"); // rule 34 has its one pattern done
    EXPECT_EQ(hussler.HussleWord(U"cat"), U"cate");
    // Positions count from 0, so rules 34 and 52 appear as 33 and 51, in the order in which they
    // were used up.
    EXPECT_EQ(hussler.applied(), (std::vector<std::int32_t>{33, 51}));
}

TEST(WordHusslerTest, ASecondGeneratorContinuesFromTheSharedRules) {
    WordHussler first("DE");
    first.Reset();
    EXPECT_EQ(first.HussleWord(U"name"), U"nahme");

    WordHussler second("DE");
    // The list of used-up rules is each generator's own, although the rules themselves are shared.
    EXPECT_TRUE(second.applied().empty());
    // Rule 1 still remembers its change, so the next rule supplies the misspelling.
    EXPECT_EQ(second.HussleWord(U"name"), U"namme");
    EXPECT_EQ(second.lastRule(), 1);

    // Clears the memory of the shared rules, including the change that `first` made.
    second.Reset();
    EXPECT_EQ(second.HussleWord(U"name"), U"nahme");
}

// The generator in its plainest form: every call goes through the whole list.
class PlainPass {
public:
    // RulesFor gives null for an unknown language, so `lang` must be one that has a list.
    explicit PlainPass(const std::string& lang) : rules_(*WordHussler::RulesFor(lang)) {}
    // Clears both memories: what the shared rules have changed, which affects other generators of
    // the language too, and this object's own list.
    void Reset() {
        for (auto& rule : rules_) {
            rule->ResetAppliedParts();
        }
        applied_.clear();
    }
    std::u32string HussleWord(std::u32string_view word) {
        for (std::size_t i = 0; i < rules_.size(); ++i) {
            // Only used-up rules are passed over. A rule that merely failed is tried again on the
            // next call.
            if (std::find(applied_.begin(), applied_.end(), i) != applied_.end()) {
                continue;
            }
            if (rules_[i]->TryApply(word)) {
                // Asked only after a success, so a rule enters the list with the change that
                // completes it.
                if (rules_[i]->HasAppliedAll()) {
                    applied_.push_back(i);
                }
                return rules_[i]->result;
            }
        }
        return {};
    }

private:
    RuleList& rules_;
    // Another object may have used up a rule that is not listed here; that rule is then still
    // tried and has to refuse by its own memory.
    std::vector<std::size_t> applied_;
};

// Runs `generate` with the same random sequence and returns what it produced.
template <class Generate>
std::vector<std::u32string> Drawn(Generate generate) {
    // The fixed seed gives both generators the same draws, so a difference in their texts comes
    // from the generators.
    std::mt19937_64 engine(7);
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them to at least 0 and
    // below 1.
    RuleRandom::SetSource([&engine] { return static_cast<double>(engine() >> 11) * 0x1.0p-53; });
    std::vector<std::u32string> out;
    generate(out);
    // The source refers to the local `engine`, so it must be gone before this function returns.
    RuleRandom::SetSource({});
    return out;
}

TEST(WordHusslerTest, GivesWhatAPlainPassFromTheTopGives) {
    const std::vector<std::pair<std::string, std::vector<std::u32string>>> words = {
        {"NL", {U"ijs bier", U"vis", U"schaap", U"sneeuw", U"kikker", U"x-as", U"boek"}},
        {"EN", {U"butterfly", U"ice cream", U"phone", U"school", U"vase", U"a"}},
        {"DE", {U"straße", U"wolf", U"ice cream", U"pfeffer", U"name"}},
        {"FR", {U"château", U"grenouille", U"fleuve", U"hibou"}},
        {"ES", {U"pingüino", U"llave", U"jirafa", U"tren"}},
        {"DA", {U"sommerfugl", U"æble", U"høne", U"hus"}},
        {"SV", {U"fjäril", U"sked", U"klänning", U"ål"}},
    };
    for (const auto& [lang, list] : words) {
        for (const auto& word : list) {
            // Two generators take turns, as when a second one continues the first's word.
            const auto expected = Drawn([&](std::vector<std::u32string>& out) {
                PlainPass a(lang);
                PlainPass b(lang);
                a.Reset();
                for (int i = 0; i < 4; ++i) {
                    out.push_back(a.HussleWord(word));
                }
                // `b` was not reset, so it goes on from the changes that `a` has made.
                out.push_back(b.HussleWord(word));
                out.push_back(a.HussleWord(word));
                // Makes the shared rules fresh but leaves the own list of `a` alone, so `a` still
                // passes over the rules it has used up.
                b.Reset();
                out.push_back(a.HussleWord(word));
                out.push_back(a.HussleWord(word));
            });
            // Must repeat the calls above in the same order, or the draws would fall to different
            // calls.
            const auto got = Drawn([&](std::vector<std::u32string>& out) {
                WordHussler a(lang);
                WordHussler b(lang);
                a.Reset();
                for (int i = 0; i < 4; ++i) {
                    out.push_back(a.HussleWord(word));
                }
                out.push_back(b.HussleWord(word));
                out.push_back(a.HussleWord(word));
                b.Reset();
                out.push_back(a.HussleWord(word));
                out.push_back(a.HussleWord(word));
            });
            EXPECT_EQ(got, expected) << lang << " " << WordText::ToUtf8(word);
        }
    }
}

TEST(WordHusslerTest, TakesAndGivesUtf8Text) {
    WordHussler hussler("FR");
    hussler.Reset();
    EXPECT_EQ(hussler.HussleWord(std::string_view("fleur")), "flœur");
}

// A generator without rules can still be reset and asked; it answers as one does whose rules have
// run out.
TEST(WordHusslerTest, AnUnknownLanguageMakesNothing) {
    WordHussler hussler("XX");
    hussler.Reset();
    EXPECT_EQ(hussler.HussleWord(U"name"), U"");
    EXPECT_EQ(hussler.lastRule(), -1);
    EXPECT_FALSE(WordHussler::HasLanguage("XX"));
    // Codes are matched by case: "DE" has a list, "de" has none.
    EXPECT_FALSE(WordHussler::HasLanguage("de"));
}

} // namespace
} // namespace tavlora
