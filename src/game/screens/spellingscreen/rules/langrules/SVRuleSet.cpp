/*
 * Builds the rules that misspell Swedish words, as a list in priority order that the caller owns.
 * Consonant clusters such as "ng" and "nk" come first, then endings, double consonants and vowels,
 * and last the respellings of "ö", "y" and "å". Where a letter has two respellings, as "ö" has
 * with "e" and "oe", each is a separate entry with its own place in the order and its own record
 * of use.
 */
#include "game/screens/spellingscreen/rules/langrules/SVRuleSet.hpp"

#include "game/screens/spellingscreen/rules/langrules/RuleSetBuilder.hpp"

namespace tavlora {

// Swedish.
RuleList SVRuleSet::Create() {
    using namespace rulesetbuilder;
    // Some guards leave a cluster to the entry that handles it whole. In "land" the "d" at 3
    // follows an "n", so entry 27 refuses it and entry 3 has the pair "nd" and "nt"; entry 29
    // skips an "r" or "l" after a consonant, as in the "kr" of entry 13. Entries 5 and 6 refuse
    // "st" and "sp" before an "r", since those are the start of "str" and "spr". Entry 17 wants a
    // vowel before "k": in "backe" the "k" at 3 follows a "c", and replacing it would give
    // "baccke".
    RuleList r;
    // Room for the 48 entries; keep the count and the numbering together. Entry 23 pairs eleven
    // doubles with eleven singles by position, so edit both lists at once. Doubled "k" is not
    // among them, as entry 17 has "k" and "ck". Entry 26 appends "e" when the last letter is not a
    // vowel, so "hund" becomes "hunde".
    r.reserve(48);
    /* 1 */ Add<ReplaceWithRule>(r, W{U"hj"}, W{U"j"}, Conds(Or(C<SurroundedByVowels>(), C<IsFirstLetter>())));
    /* 2 */ Add<ReplaceWithAnotherRule>(r, W{U"ng", U"nk"});
    /* 3 */ Add<ReplaceWithAnotherRule>(r, W{U"nd", U"nt"});
    /* 4 */ Add<ReplaceWithAnotherRule>(r, W{U"pr", U"pl"});
    /* 5 */ Add<ReplaceWithAnotherRule>(r, W{U"str", U"st"},
                                        Conds(And(C<IsNotLastLetter>(), Not(C<RelCharIs>(+1, U"r")))));
    /* 6 */ Add<ReplaceWithAnotherRule>(r, W{U"spr", U"sp"},
                                        Conds(And(C<IsNotLastLetter>(), Not(C<RelCharIs>(+1, U"r")))));
    /* 7 */ Add<ReplaceWithAnotherRule>(r, W{U"sp", U"st", U"sk"});
    /* 8 */ Add<ReplaceWithAnotherRule>(r, W{U"sl", U"sm", U"sn", U"sv"});
    /* 9 */ Add<ReplaceWithOneOfRule>(r, W{U" "}, WW{W{U"-", U""}});
    /* 10 */ Add<ReplaceWithOneOfRule>(r, W{U"-"}, WW{W{U" ", U""}});
    /* 11 */ Add<ReplaceWithAnotherRule>(r, W{U"j", U"y"}, Conds(Or(C<RelCharIsType>(-1, vowel), C<IsFirstLetter>())));
    /* 12 */ Add<ReplaceWithAnotherRule>(r, W{U"qu", U"kv"});
    /* 13 */ Add<ReplaceWithAnotherRule>(r, W{U"kr", U"kl"});
    /* 14 */ Add<ReplaceWithAnotherRule>(r, W{U"e", U"er"}, Conds(C<IsLastLetter>()));
    /* 15 */ Add<ReplaceWithRule>(r, W{U"sj"}, W{U"s"});
    /* 16 */ Add<ReplaceWithAnotherRule>(r, W{U"c", U"sc"}, Conds(C<NextCharIs>(W{U"e", U"i"})));
    /* 17 */ Add<ReplaceWithAnotherRule>(r, W{U"k", U"ck"},
                                         Conds(Or(C<SurroundedByVowels>(), And(C<IsLastLetter>(), C<PrecededByVowel>()))));
    /* 18 */ Add<ReplaceWithAnotherRule>(r, W{U"tion", U"sion"});
    /* 19 */ Add<ReplaceWithAnotherRule>(r, W{U"ie", U"je"});
    /* 20 */ Add<ReplaceWithRule>(r, W{U"sch"}, W{U"ch"});
    /* 21 */ Add<ReplaceWithRule>(r, W{U"ch"}, W{U"sch"}, Conds(Not(C<RelCharIs>(-1, U"s"))));
    /* 22 */ Add<ReplaceWithAnotherRule>(r, W{U"x", U"ks"});
    /* 23 */ Add<ReplaceDubbleWithSingleRule>(
        r, W{U"tt", U"pp", U"ff", U"ll", U"ss", U"rr", U"mm", U"nn", U"gg", U"bb", U"dd"},
        W{U"t", U"p", U"f", U"l", U"s", U"r", U"m", U"n", U"g", U"b", U"d"},
        Conds(C<IsNotLastLetter>(), Not(C<IsFirstLetter>()), C<SurroundedByVowels>()));
    /* 24 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"e"}, W{U"ä"}), Rset(W{U"a"}, W{U"å"}), Rset(W{U"o"}, W{U"ö"})},
                               Conds(Or(C<SurroundedByConsonants>(), C<IsFirstLetter>())), true);
    /* 25 */ Add<ReplaceWithAnotherRule>(r, W{U"i", U"y"}, Conds(Or(C<SurroundedByConsonants>(), C<IsLastLetter>())));
    /* 26 */ Add<AddAtEndRule>(r, U"e", Conds(Not(C<CharIsVowel>())));
    /* 27 */ Add<ReplaceWithRule>(r, W{U"d", U"g", U"b"}, W{U"t", U"k", U"p"}, Conds(Not(C<RelCharIs>(-1, U"n"))));
    /* 28 */ Add<ReplaceWithRule>(r, W{U"t", U"k", U"p"}, W{U"d", U"g", U"b"}, Conds(Not(C<RelCharIs>(-1, U"n"))));
    /* 29 */ Add<ReplaceWithAnotherRule>(r, W{U"r", U"l"}, Conds(Not(C<RelCharIsType>(-1, consonant))));
    /* 30 */ Add<ReplaceWithAnotherRule>(r, W{U"v", U"w"});
    /* 31 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"i", U"e"})},
                               Conds(Or(C<SurroundedByConsonants>(), Or(C<IsLastLetter>(), C<IsFirstLetter>()))));
    /* 32 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"a", U"o"})},
                               Conds(Or(C<SurroundedByConsonants>(), Or(C<IsLastLetter>(), C<IsFirstLetter>()))));
    /* 33 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"o", U"u"})},
                               Conds(Or(C<SurroundedByConsonants>(), Or(C<IsLastLetter>(), C<IsFirstLetter>()))));
    /* 34 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"p", U"t", U"k"})});
    /* 35 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"d", U"b", U"g"})});
    /* 36 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"m", U"n"})});
    /* 37 */ Add<ReplaceWithAnotherRule>(r, W{U"f", U"v"});
    /* 38 */ Add<ReplaceWithAnotherRule>(r, W{U"s", U"z"}, Conds(Or(C<FollowedByVowel>(), C<IsLastLetter>())));
    /* 39 */ Add<DeleteIfRule>(r, Conds(C<CharIsVowel>(), Not(C<RelCharIsSame>(-1)), C<RelCharIsType>(-1, vowel),
                                        Or(C<RelCharIsType>(+1, consonant), C<IsLastLetter>())));
    /* 40 */ Add<ReplaceWithRule>(r, W{U"c"}, W{U"k"}, Conds(C<IsLastLetter>()));
    /* 41 */ Add<ReplaceWithRule>(r, W{U"ö"}, W{U"e"});
    /* 42 */ Add<ReplaceWithRule>(r, W{U"ö"}, W{U"oe"});
    /* 43 */ Add<ReplaceWithRule>(r, W{U"y"}, W{U"ie"});
    /* 44 */ Add<ReplaceWithRule>(r, W{U"å"}, W{U"a"});
    /* 45 */ Add<ReplaceWithRule>(r, W{U"å"}, W{U"o"});
    /* 46 */ Add<ReplaceWithRule>(r, W{U"oo"}, W{U"o"});
    /* 47 */ Add<ReplaceWithRule>(r, W{U"oo"}, W{U"å"});
    /* 48 */ Add<ReplaceWithRule>(r, W{U"u"}, W{U"å"});
    // The vowel tests also work for "å", "ä" and "ö", because vowelset holds all three; a letter
    // missing there would count as a consonant.
    return r;
}

} // namespace tavlora
