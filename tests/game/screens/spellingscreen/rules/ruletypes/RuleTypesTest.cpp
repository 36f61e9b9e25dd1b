/*
 * Checks each kind of rule by itself, with small patterns and conditions instead of a language's
 * list. A rule changes at most one place per TryApply(), leaves the outcome in `result` and
 * records the change in `appliedParts`, which keeps replacing rules from repeating themselves
 * until ResetAppliedParts(). HasAppliedAll() tells whether a rule counts as used up, and how that
 * is worked out differs by rule type. Random choices are fixed through RuleRandom, and the last
 * tests cover the text helpers and the random index.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/screens/spellingscreen/rules/RuleRandom.hpp"
#include "game/screens/spellingscreen/rules/langrules/RuleSetBuilder.hpp"

namespace tavlora {
namespace {

using namespace rulesetbuilder;
using Parts = std::vector<BaseRule::Part>;

// Every random choice of a test draws from a fixed value.
class RuleTypes : public ::testing::Test {
protected:
    // Call it before the rule is applied, since the value is drawn at the moment of choosing. 0.0
    // picks the first option and 0.99 the last.
    void Draw(double value) {
        RuleRandom::SetSource([value] { return value; });
    }
    // Also drops a source that refers to a test's local variables, which are gone by the time this
    // runs.
    void TearDown() override { RuleRandom::SetSource({}); }

    // Applies the rule once; returns the result, or "-" when nothing changed.
    static std::u32string Apply(BaseRule& rule, std::u32string_view word) {
        const bool changed = rule.TryApply(word);
        // The return value and the flag must agree, as callers may read either one.
        EXPECT_EQ(changed, rule.wasApplied);
        if (!changed) {
            EXPECT_EQ(rule.result, word) << "an unchanged word must be left as given";
            return U"-";
        }
        return rule.result;
    }
};

TEST_F(RuleTypes, ReplaceWithRuleChangesEachPatternOnce) {
    ReplaceWithRule rule(W{U"a", U"e", U"i", U"o", U"u", U"ä", U"ö", U"ü"},
                         W{U"ah", U"eh", U"ih", U"oh", U"uh", U"äh", U"öh", U"üh"},
                         Conds(C<CharIsVowel>(), C<RelCharIsType>(+1, consonant), C<RelCharIsType>(+2, vowel),
                               Or(C<PrecededByConsonant>(), C<IsFirstLetter>())));
    // The a at 1 has n before it, m after it and the vowel e two further on. The e at 3 has no
    // letter after it, so the next call finds nothing.
    EXPECT_EQ(Apply(rule, U"name"), U"nahme");
    EXPECT_EQ(rule.appliedParts, (Parts{{U"a", U"ah"}}));
    EXPECT_EQ(Apply(rule, U"name"), U"-");
    // One of eight patterns is recorded; the other seven keep the rule open although "name" has
    // nothing more to offer.
    EXPECT_FALSE(rule.HasAppliedAll());
}

TEST_F(RuleTypes, ReplaceWithRuleUsesTheFirstOccurrenceWhereConditionsHold) {
    ReplaceWithRule anywhere(W{U"a"}, W{U"o"});
    EXPECT_EQ(Apply(anywhere, U"banana"), U"bonana");
    EXPECT_EQ(Apply(anywhere, U"banana"), U"-") << "a later occurrence waits for the next reset";
    EXPECT_TRUE(anywhere.HasAppliedAll());
    anywhere.ResetAppliedParts();
    EXPECT_EQ(Apply(anywhere, U"banana"), U"bonana");

    // The search goes on past occurrences that fail: the a at 1 and at 3 aren't last, the one at 5
    // is.
    ReplaceWithRule atEnd(W{U"a"}, W{U"o"}, Conds(C<IsLastLetter>()));
    EXPECT_EQ(Apply(atEnd, U"banana"), U"banano");
}

TEST_F(RuleTypes, ReplaceDubbleWithSingleHalvesThenDoubles) {
    ReplaceDubbleWithSingleRule rule(
        W{U"tt", U"pp", U"ff", U"ll", U"ss", U"mm", U"nn", U"dd", U"bb", U"cc", U"rr"},
        W{U"t", U"p", U"f", U"l", U"s", U"m", U"n", U"d", U"b", U"c", U"r"},
        Conds(Or(C<SurroundedByVowels>(), And(C<NextCharIs>(W{U"l"}), Not(C<IsFirstLetter>())))));
    // "pp" isn't between vowels, but an l follows and it isn't at the start, so the second half of
    // the condition lets it through.
    EXPECT_EQ(Apply(rule, U"apple"), U"aple");
    // The first p is followed by a p, so only the second may be doubled.
    EXPECT_EQ(Apply(rule, U"apple"), U"appple");
    // The l is no candidate for doubling: it stands between p and e, and the letter after it is no
    // l.
    EXPECT_EQ(Apply(rule, U"apple"), U"-");
    EXPECT_EQ(rule.appliedParts, (Parts{{U"pp", U"p"}, {U"p", U"pp"}}));
    // Eleven pairs in two directions make 22 changes, and two are recorded.
    EXPECT_FALSE(rule.HasAppliedAll());
}

TEST_F(RuleTypes, ReplaceDubbleWithSingleIsUsedUpAfterBothDirectionsOfEveryPair) {
    ReplaceDubbleWithSingleRule rule(W{U"ll"}, W{U"l"});
    EXPECT_EQ(Apply(rule, U"ball"), U"bal");
    EXPECT_FALSE(rule.HasAppliedAll());
    EXPECT_EQ(Apply(rule, U"ball"), U"balll"); // the second l has no l after it
    EXPECT_TRUE(rule.HasAppliedAll());
}

TEST_F(RuleTypes, ReplaceDubbleWithSingleNeverDoublesTheFirstLetterOfADouble) {
    // Only the first l of the double meets the condition, and it is followed by an l.
    ReplaceDubbleWithSingleRule rule(W{U"ll"}, W{U"l"}, Conds(C<IsAtIndex>(2)));
    EXPECT_EQ(Apply(rule, U"ball"), U"bal");
    EXPECT_EQ(Apply(rule, U"ball"), U"-");
}

TEST_F(RuleTypes, ReplaceWithAnotherTakesEachOtherMemberOnce) {
    for (const auto& [draw, first, second] :
         std::vector<std::tuple<double, std::u32string, std::u32string>>{{0.0, U"wase", U"fase"},
                                                                         {0.99, U"fase", U"wase"}}) {
        // "vase" can turn into w or f. The draw decides which comes first, and the second call
        // takes the one that is left.
        Draw(draw);
        ReplaceWithAnotherRule rule(W{U"v", U"w", U"f"});
        EXPECT_EQ(Apply(rule, U"vase"), first);
        EXPECT_EQ(Apply(rule, U"vase"), second);
        EXPECT_EQ(Apply(rule, U"vase"), U"-");
        EXPECT_FALSE(rule.HasAppliedAll()) << "two pairs recorded, three members";
    }
}

TEST_F(RuleTypes, ReplaceWithAnotherCountsOneChangePerMember) {
    ReplaceWithAnotherRule rule(W{U"ie", U"ei"});
    EXPECT_EQ(Apply(rule, U"fiets"), U"feits");
    EXPECT_FALSE(rule.HasAppliedAll());
    // Records carry over from word to word. This adds the opposite direction to the one from
    // "fiets", which makes two changes for two members.
    EXPECT_EQ(Apply(rule, U"ei"), U"ie");
    EXPECT_TRUE(rule.HasAppliedAll());
}

TEST_F(RuleTypes, ReplaceWithOneOfPicksAnOptionAndIsThenUsedUp) {
    for (const auto& [draw, expected] :
         std::vector<std::pair<double, std::u32string>>{{0.0, U"ice-cream"}, {0.99, U"icecream"}}) {
        Draw(draw);
        ReplaceWithOneOfRule rule(W{U" "}, WW{W{U"-", U""}});
        EXPECT_EQ(Apply(rule, U"ice cream"), expected);
        // One change per pattern is enough here, even with an option left. A generator that drops
        // used-up rules won't come back for the other option until it is reset.
        EXPECT_TRUE(rule.HasAppliedAll());
        // Asked anyway, it uses the option that is left.
        EXPECT_EQ(Apply(rule, U"ice cream"), draw == 0.0 ? U"icecream" : U"ice-cream");
    }
}

TEST_F(RuleTypes, DeleteIfRemovesTheFirstLetterWhereConditionsHold) {
    DeleteIfRule rule(Conds(C<CharIsVowel>(), C<RelCharIsType>(-1, vowel),
                            Or(C<RelCharIsType>(+1, consonant), C<IsLastLetter>())));
    // The first o follows a b and is passed over. The second follows an o and precedes a t, so it
    // goes.
    EXPECT_EQ(Apply(rule, U"boot"), U"bot");
    EXPECT_TRUE(rule.HasAppliedAll());
    // Being used up doesn't stop the rule: TryApply() still works, and skipping it is up to the
    // caller.
    EXPECT_EQ(Apply(rule, U"ei"), U"e");
    EXPECT_EQ(Apply(rule, U"ja"), U"-");
    EXPECT_EQ(Apply(rule, U""), U"-");
    // Each deletion adds an empty pair, so the records show how often the rule worked but not on
    // which letter. The two failed tries add nothing.
    EXPECT_EQ(rule.appliedParts, (Parts{{U"", U""}, {U"", U""}}));
}

TEST_F(RuleTypes, DeleteIfRefusesAnEmptyConditionList) {
    try {
        // The constructor itself must throw, so a rule without conditions can't get into a list.
        DeleteIfRule rule(ConditionList{});
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Deleteif must have 1 or more ruleS");
    }
}

TEST_F(RuleTypes, AddAtEndAsksAboutTheLastLetter) {
    AddAtEndRule rule(U"e", Conds(Not(C<CharIsVowel>())));
    EXPECT_EQ(Apply(rule, U"hus"), U"huse");
    EXPECT_TRUE(rule.HasAppliedAll());
    EXPECT_EQ(Apply(rule, U"name"), U"-");
    // The answer follows the latest try and not the records: it falls back to false after the
    // failure, with the one record still in place.
    EXPECT_FALSE(rule.HasAppliedAll());
    EXPECT_EQ(rule.appliedParts, (Parts{{U"", U""}}));
}

TEST_F(RuleTypes, AddAtStartAsksAboutTheFirstLetter) {
    AddAtStartRule rule(U"e", Conds(C<IsAtIndex>(0), C<CharIsConsonant>()));
    EXPECT_EQ(Apply(rule, U"casa"), U"ecasa");
    EXPECT_EQ(Apply(rule, U"agua"), U"-");
}

TEST_F(RuleTypes, ReplaceBySetFallsBackToTheInverseSets) {
    ReplaceBySet rule(Sets{Rset(W{U"tz"}, W{U"z"})},
                      Conds(Not(Or(C<IsFirstLetter>(), And(C<RelCharIs>(-1, U"t"), C<IsAtIndex>(1))))), true);
    // The condition shuts out a match at the start and a z at index 1 after a t. "tz" at 2 is
    // neither, so the forward set applies first.
    EXPECT_EQ(Apply(rule, U"katze"), U"kaze");
    EXPECT_FALSE(rule.HasAppliedAll());
    // With the forward change recorded, the set is read backwards: the z at 3 becomes "tz", which
    // gives "kat" + "tz" + "e".
    EXPECT_EQ(Apply(rule, U"katze"), U"kattze");
    EXPECT_TRUE(rule.HasAppliedAll()) << "two pairs, one candidate counted twice";
}

TEST_F(RuleTypes, ReplaceBySetWithTwoReplacementsGivesBothThenInverts) {
    for (const auto& [draw, first, second] :
         std::vector<std::tuple<double, std::u32string, std::u32string>>{{0.0, U"stad", U"stat"},
                                                                         {0.99, U"stat", U"stad"}}) {
        Draw(draw);
        ReplaceBySet rule(Sets{Rset(W{U"dt"}, W{U"d", U"t"})}, Conds(C<IsLastLetter>()), true);
        EXPECT_EQ(Apply(rule, U"stadt"), first);
        EXPECT_EQ(Apply(rule, U"stadt"), second);
        // The inverse candidate t fails as well: its first occurrence in "stadt" is at 1, and
        // later ones aren't looked at.
        EXPECT_EQ(Apply(rule, U"stadt"), U"-") << "the inverse candidate d is not last in stadt";
        // Inverse candidates d and t: only the final d qualifies.
        ReplaceBySet fresh(Sets{Rset(W{U"dt"}, W{U"d", U"t"})}, Conds(C<IsLastLetter>()), true);
        // There is no "dt" in "stad", so a new rule goes to the inverse at once. One possibility
        // is left, which makes the draw irrelevant.
        EXPECT_EQ(Apply(fresh, U"stad"), U"stadt");
    }
}

TEST_F(RuleTypes, ReplaceBySetDrawsAPossibilityThenAnOption) {
    std::vector<double> draws;
    std::size_t next = 0;
    // The first draw of a call picks the possibility and the second its option. at() throws if a
    // call draws more often than planned.
    RuleRandom::SetSource([&] { return draws.at(next++); });
    ReplaceBySet rule(Sets{Rset(W{U"a", U"à", U"â"}), Rset(W{U"e", U"é"})});
    // Possibilities: a (options à, â) and e (option é).
    draws = {0.0, 0.6};
    EXPECT_EQ(Apply(rule, U"tae"), U"tâe");
    draws = {0.6, 0.0};
    next = 0;
    // a still has à left and stays the first of two possibilities, so 0.6 * 2 = 1.2 picks index 1,
    // the e.
    EXPECT_EQ(Apply(rule, U"tae"), U"taé");
    draws = {0.0, 0.0};
    next = 0;
    EXPECT_EQ(Apply(rule, U"tae"), U"tàe") << "only a is left, with only à";
    EXPECT_EQ(Apply(rule, U"tae"), U"-");
    EXPECT_FALSE(rule.HasAppliedAll()) << "five candidates, three changes";
}

TEST_F(RuleTypes, ReplaceBySetLooksOnlyAtTheFirstOccurrence) {
    ReplaceBySet rule(Sets{Rset(W{U"a", U"o"})}, Conds(C<IsLastLetter>()));
    // The a at 3 would meet the condition, but the a at 1 is the one that is tested.
    // ReplaceWithRule would go on to the later one.
    EXPECT_EQ(Apply(rule, U"papa"), U"-");
}

TEST(ReplaceSetTest, OptionsAndInverse) {
    const ReplaceSet group = Rset(W{U"p", U"t", U"k"});
    EXPECT_TRUE(group.useCandidates);
    // In a group, the candidates are each other's replacements, so t gets the other two and not
    // itself.
    EXPECT_EQ(group.GetReplacementOptions(1), (W{U"p", U"k"}));

    const ReplaceSet mapped = Rset(W{U"dt"}, W{U"d", U"t"});
    EXPECT_FALSE(mapped.useCandidates);
    EXPECT_EQ(mapped.GetReplacementOptions(0), (W{U"d", U"t"}));
    // Each replacement becomes a candidate of its own, and both d and t lead back to "dt".
    const ReplaceSet inverse = mapped.Inverse();
    EXPECT_EQ(inverse.candidates, (W{U"d", U"t"}));
    EXPECT_EQ(inverse.GetReplacementOptions(1), (W{U"dt"}));
}

TEST(BaseRuleText, InstancesOverlapAndIgnoreTheWordsCase) {
    // The search moves on by one letter after a hit, so the middle l belongs to both matches.
    EXPECT_EQ(BaseRule::GetInstancesOf(U"lll", U"ll"), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(BaseRule::GetInstancesOf(U"Aba", U"a"), (std::vector<std::int32_t>{0, 2}));
    EXPECT_TRUE(BaseRule::GetInstancesOf(U"ab", U"abc").empty());
    // An empty pattern gives no places at all instead of one at every position.
    EXPECT_TRUE(BaseRule::GetInstancesOf(U"ab", U"").empty());
    // Takes out as many letters as the pattern has, starting at the index, and puts the new text
    // there: "ka" + "z" + "e".
    EXPECT_EQ(BaseRule::Replace(U"katze", U"tz", 2, U"z"), U"kaze");
    EXPECT_EQ(BaseRule::Replace(U"hus", U"s", 2, U"se"), U"huse");
}

TEST(RuleRandomTest, PickIndexStaysInRangeWhateverTheSourceGives) {
    for (double value : {-0.5, 0.0, 0.5, 0.999999, 1.0, 7.0}) {
        RuleRandom::SetSource([value] { return value; });
        // A value below 0 or from 1 upwards would lead outside the options: 1.0 * 3 is 3, one past
        // the last index. Such values have to be brought back into range.
        EXPECT_LT(RuleRandom::PickIndex(3), 3u) << value;
    }
    RuleRandom::SetSource([] { return 0.5; });
    // 0.5 * 3 = 1.5, rounded down to 1.
    EXPECT_EQ(RuleRandom::PickIndex(3), 1u);
    // There is no fixture here to put the source back, so the test does it itself.
    RuleRandom::SetSource({});
}

} // namespace
} // namespace tavlora
