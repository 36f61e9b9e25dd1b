/*
 * Builds the rules that misspell Dutch words, in priority order, and gives the caller ownership of
 * the list. Vowel groups and clusters that are easily confused, such as "ij" and "ei", come first;
 * swaps within sets like "p", "t", "k" come near the end. Some changes are listed in both
 * directions as separate entries, for example 36 and 37 for "pr" and "pl", or 43 and 44 for "d"
 * and "t". Each entry is its own BaseRule, so each keeps its own record of the changes it has
 * used.
 */
#include "game/screens/spellingscreen/rules/langrules/NLRuleSet.hpp"

#include "game/screens/spellingscreen/rules/langrules/RuleSetBuilder.hpp"

namespace tavlora {

// Dutch.
RuleList NLRuleSet::Create() {
    using namespace rulesetbuilder;
    // The letter "j" is not in BaseRule::vowelset and so counts as a consonant. That is why
    // entries 23 and 42 rule out a following "j": in "wijn" the "i" at 1 stands between "w" and
    // "j" and would otherwise pass as an "i" between consonants, breaking up the "ij" that entry 1
    // handles as a whole. Entry 21 needs its guard because "sch" contains "ch": in "school" it is
    // found at 1 after an "s", and replacing it there would give "sschool". Entry 4 likewise names
    // the "w" that makes "ou" into "ouw".
    RuleList r;
    // One slot for each of the 53 entries; update it together with the numbering. Entry 25 has two
    // branches because of the start of the word. In "bakker" the "kk" is at 2, with a vowel at 1
    // and a consonant at 0. In "appel" the "pp" is at 1, so two places back would be index -1,
    // outside the word, and the IsAtIndex(1) branch covers it. Its two lists pair up by position,
    // twelve texts each, and must stay the same length. Entries 8 and 9 divide "c" by the next
    // letter and leave "ch" out, which entries 13, 20 and 21 deal with.
    r.reserve(53);
    /* 1 */ Add<ReplaceWithAnotherRule>(r, W{U"ij", U"ei"});
    /* 2 */ Add<ReplaceWithAnotherRule>(r, W{U"x", U"ks"});
    /* 3 */ Add<ReplaceWithRule>(r, W{U"eau"}, W{U"o"}, Conds(C<IsLastLetter>()));
    /* 4 */ Add<ReplaceWithAnotherRule>(r, W{U"ouw", U"ou"}, Conds(Not(C<RelCharIs>(+1, U"w"))));
    /* 5 */ Add<ReplaceWithAnotherRule>(r, W{U"ou", U"au"});
    /* 6 */ Add<ReplaceWithRule>(r, W{U"oo"}, W{U"ou"});
    /* 7 */ Add<ReplaceWithAnotherRule>(r, W{U"q", U"kw"});
    /* 8 */ Add<ReplaceWithRule>(r, W{U"c"}, W{U"ts"}, Conds(C<NextCharIs>(W{U"e", U"i"})));
    /* 9 */ Add<ReplaceWithRule>(r, W{U"c"}, W{U"k"},
                                  Conds(Or(C<NextCharIs>(W{U"a", U"o", U"u"}),
                                           And(C<FollowedByConsonant>(), Not(C<RelCharIs>(+1, U"h"))))));
    /* 10 */ Add<ReplaceWithAnotherRule>(r, W{U"eu", U"ui"});
    /* 11 */ Add<ReplaceWithAnotherRule>(r, W{U"j", U"zj"},
                                         Conds(And(C<SurroundedByVowels>(),
                                                   And(Not(C<RelCharIs>(-1, U"i")), Not(C<RelCharIs>(-1, U"z"))))));
    /* 12 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"dt"}, W{U"d", U"t"})}, Conds(C<IsLastLetter>()), true);
    /* 13 */ Add<ReplaceWithAnotherRule>(r, W{U"g", U"ch"},
                                         Conds(C<RelCharIsType>(-1, vowel), C<RelCharIsType>(-2, consonant)));
    /* 14 */ Add<ReplaceWithAnotherRule>(r, W{U"ou", U"u"},
                                         Conds(Or(C<SurroundedByConsonants>(),
                                                  And(C<IsFirstLetter>(), C<RelCharIsType>(+1, consonant)))));
    /* 15 */ Add<ReplaceWithAnotherRule>(r, W{U"ie", U"ei"});
    /* 16 */ Add<ReplaceWithRule>(r, W{U"aai"}, W{U"ai"});
    /* 17 */ Add<ReplaceWithAnotherRule>(r, W{U"ng", U"nk"});
    /* 18 */ Add<ReplaceWithRule>(r, W{U"ng"}, W{U"n"});
    /* 19 */ Add<ReplaceWithAnotherRule>(r, W{U"ooi", U"oi"}, Conds(Not(C<RelCharIs>(-1, U"o"))));
    /* 20 */ Add<ReplaceWithRule>(r, W{U"sch"}, W{U"ch"});
    /* 21 */ Add<ReplaceWithRule>(r, W{U"ch"}, W{U"sch"}, Conds(Not(C<RelCharIs>(-1, U"s"))));
    /* 22 */ Add<ReplaceWithAnotherRule>(
        r, W{U"oe", U"u"},
        Conds(Or(C<SurroundedByConsonants>(),
                 Or(And(C<IsFirstLetter>(), C<RelCharIsType>(+1, consonant)),
                    And(C<IsLastLetter>(), C<RelCharIsType>(-1, consonant))))));
    /* 23 */ Add<ReplaceWithAnotherRule>(
        r, W{U"ie", U"i"},
        Conds(Or(C<SurroundedByConsonants>(),
                 Or(And(C<IsFirstLetter>(), C<RelCharIsType>(+1, consonant)),
                    And(C<IsLastLetter>(), C<RelCharIsType>(-1, consonant)))),
              Not(C<RelCharIs>(+1, U"j"))));
    /* 24 */ Add<ReplaceDubbleWithSingleRule>(
        r, W{U"aa", U"ee", U"oo", U"uu"}, W{U"a", U"e", U"o", U"u"},
        Conds(Or(C<SurroundedByConsonants>(),
                 Or(C<IsFirstLetter>(), And(C<IsLastLetter>(), C<PrecededByConsonant>())))));
    /* 25 */ Add<ReplaceDubbleWithSingleRule>(
        r, W{U"tt", U"pp", U"ff", U"ll", U"ss", U"mm", U"nn", U"dd", U"bb", U"cc", U"kk", U"rr"},
        W{U"t", U"p", U"f", U"l", U"s", U"m", U"n", U"d", U"b", U"c", U"k", U"r"},
        Conds(C<RelCharIsType>(+1, vowel),
              Or(And(C<RelCharIsType>(-1, vowel), C<RelCharIsType>(-2, consonant)),
                 And(C<RelCharIsType>(-1, vowel), C<IsAtIndex>(1)))));
    /* 26 */ Add<ReplaceWithAnotherRule>(r, W{U"ee", U"eë"});
    /* 27 */ Add<ReplaceWithAnotherRule>(r, W{U"ie", U"eë"});
    /* 28 */ Add<ReplaceWithAnotherRule>(r, W{U"ee", U"é"});
    /* 29 */ Add<ReplaceWithRule>(r, W{U"ai"}, W{U"e"});
    /* 30 */ Add<ReplaceWithAnotherRule>(
        r, W{U"ui", U"u"},
        Conds(Or(C<SurroundedByConsonants>(),
                 Or(And(C<IsFirstLetter>(), C<RelCharIsType>(+1, consonant)),
                    And(C<IsLastLetter>(), C<RelCharIsType>(-1, consonant))))));
    /* 31 */ Add<ReplaceWithAnotherRule>(r, W{U"str", U"spr"});
    /* 32 */ Add<ReplaceWithAnotherRule>(r, W{U"str", U"st"},
                                         Conds(And(C<IsNotLastLetter>(), Not(C<RelCharIs>(+1, U"r")))));
    /* 33 */ Add<ReplaceWithAnotherRule>(r, W{U"spr", U"sp"},
                                         Conds(And(C<IsNotLastLetter>(), Not(C<RelCharIs>(+1, U"r")))));
    /* 34 */ Add<ReplaceWithOneOfRule>(r, W{U" "}, WW{W{U"-", U""}});
    /* 35 */ Add<ReplaceWithOneOfRule>(r, W{U"-"}, WW{W{U" ", U""}});
    /* 36 */ Add<ReplaceWithRule>(r, W{U"pr", U"br", U"kr", U"gr"}, W{U"pl", U"bl", U"kl", U"gl"});
    /* 37 */ Add<ReplaceWithRule>(r, W{U"pl", U"bl", U"kl", U"gl"}, W{U"pr", U"br", U"kr", U"gr"});
    /* 38 */ Add<ReplaceWithAnotherRule>(r, W{U"sp", U"st"}, Conds(C<IsNotLastLetter>()));
    /* 39 */ Add<ReplaceWithAnotherRule>(r, W{U"f", U"v"});
    /* 40 */ Add<ReplaceWithAnotherRule>(r, W{U"v", U"w"});
    /* 41 */ Add<ReplaceWithAnotherRule>(r, W{U"s", U"z"},
                                         Conds(Or(C<FollowedByVowel>(), Or(C<IsLastLetter>(), C<IsFirstLetter>()))));
    /* 42 */ Add<ReplaceWithAnotherRule>(r, W{U"i", U"e"},
                                         Conds(And(C<SurroundedByConsonants>(), Not(C<RelCharIs>(+1, U"j")))));
    /* 43 */ Add<ReplaceWithRule>(r, W{U"d", U"g", U"b"}, W{U"t", U"k", U"p"});
    /* 44 */ Add<ReplaceWithRule>(r, W{U"t", U"k", U"p"}, W{U"d", U"g", U"b"});
    /* 45 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"a", U"o"})}, Conds(C<SurroundedByConsonants>()));
    /* 46 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"o", U"u"})}, Conds(C<SurroundedByConsonants>()));
    /* 47 */ Add<DeleteIfRule>(r, Conds(C<CharIs>(U"h"), Or(C<PrecededByVowel>(), C<IsFirstLetter>())));
    /* 48 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"p", U"t", U"k"})});
    /* 49 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"d", U"b", U"g"})});
    /* 50 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"m", U"n"})});
    /* 51 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"r", U"l", U"j"})});
    /* 52 */ Add<ReplaceWithAnotherRule>(r, W{U"ms", U"mz"}, Conds(C<IsLastLetter>()));
    /* 53 */ Add<DeleteIfRule>(r, Conds(C<CharIsVowel>(), Not(C<RelCharIsSame>(-1)), C<RelCharIsType>(-1, vowel),
                                        Or(C<RelCharIsType>(+1, consonant), C<IsLastLetter>())));
    // Entry 53 asks for a vowel that differs from the vowel before it. The "e" at 2 in "soep"
    // meets its conditions, with "o" before and "p" after, but the second "a" in "maan" does not;
    // entry 24 is the one for doubled vowels.
    return r;
}

} // namespace tavlora
