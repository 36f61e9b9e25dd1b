/*
 * Builds the Danish list of spelling changes, each pairing a kind of rewrite with the texts it
 * works on and, where needed, conditions on the place in the word. Create passes one local list
 * through a run of Add calls and returns it. C makes a single condition, And, Or and Not combine
 * conditions, and Conds gathers them for the rule.
 */
#include "game/screens/spellingscreen/rules/langrules/DARuleSet.hpp"

#include "game/screens/spellingscreen/rules/langrules/RuleSetBuilder.hpp"

namespace tavlora {

// Danish.
RuleList DARuleSet::Create() {
    using namespace rulesetbuilder;
    // Neighbour tests fail at the edges of the word, so a rule meant to work there too has to name
    // the edge. In rule 1, "hv" at index 0 of "hvid" has no letter before it, so
    // SurroundedByVowels fails and IsFirstLetter lets the match through. Rules 30 to 32 admit both
    // edges this way, nesting one Or in another.
    RuleList r;
    // Room for the 45 rules below; the list is still empty after this, and the number should
    // follow when a rule is added. In rules 5 and 6 the Not keeps the short form from matching
    // inside the long one: for "st" at index 0 of "strand", offset +1 is position 2, an "r", so
    // the condition fails, while in "sten" it is an "e" and holds.
    r.reserve(45);
    /* 1 */ Add<ReplaceWithRule>(r, W{U"hj", U"hv"}, W{U"j", U"v"},
                                 Conds(Or(C<SurroundedByVowels>(), C<IsFirstLetter>())));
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
    /* 11 */ Add<ReplaceWithAnotherRule>(r, W{U"j", U"y"}, Conds(C<RelCharIsType>(-1, vowel)));
    /* 12 */ Add<ReplaceWithAnotherRule>(r, W{U"x", U"ks"});
    /* 13 */ Add<ReplaceWithAnotherRule>(r, W{U"qu", U"kv"});
    /* 14 */ Add<ReplaceWithRule>(r, W{U"c"}, W{U"z"}, Conds(C<FollowedByVowel>()));
    /* 15 */ Add<ReplaceWithAnotherRule>(r, W{U"kr", U"kl"});
    /* 16 */ Add<ReplaceWithAnotherRule>(r, W{U"e", U"er"}, Conds(C<IsLastLetter>()));
    /* 17 */ Add<ReplaceWithRule>(r, W{U"dt"}, W{U"t"}, Conds(C<IsLastLetter>()));
    /* 18 */ Add<ReplaceWithAnotherRule>(r, W{U"ch", U"sj"});
    /* 19 */ Add<ReplaceWithAnotherRule>(r, W{U"c", U"sc"}, Conds(C<FollowedByVowel>()));
    /* 20 */ Add<ReplaceWithAnotherRule>(r, W{U"tion", U"sion"});
    /* 21 */ Add<ReplaceWithAnotherRule>(r, W{U"ie", U"je"});
    /* 22 */ Add<ReplaceDubbleWithSingleRule>(
        r, W{U"tt", U"pp", U"ff", U"ll", U"ss", U"rr", U"mm", U"nn", U"gg", U"kk", U"bb", U"dd"},
        W{U"t", U"p", U"f", U"l", U"s", U"r", U"m", U"n", U"g", U"k", U"b", U"d"},
        Conds(C<IsNotLastLetter>(), Not(C<IsFirstLetter>()), C<SurroundedByVowels>()));
    /* 23 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"e"}, W{U"æ"}), Rset(W{U"a"}, W{U"å"}), Rset(W{U"o"}, W{U"ø"})},
                               Conds(Or(C<SurroundedByConsonants>(), C<IsFirstLetter>())), true);
    /* 24 */ Add<ReplaceWithAnotherRule>(r, W{U"i", U"y"}, Conds(Or(C<SurroundedByConsonants>(), C<IsLastLetter>())));
    /* 25 */ Add<AddAtEndRule>(r, U"e", Conds(Not(C<CharIsVowel>())));
    /* 26 */ Add<ReplaceWithRule>(r, W{U"d", U"g", U"b"}, W{U"t", U"k", U"p"}, Conds(Not(C<RelCharIs>(-1, U"n"))));
    /* 27 */ Add<ReplaceWithRule>(r, W{U"t", U"k", U"p"}, W{U"d", U"g", U"b"}, Conds(Not(C<RelCharIs>(-1, U"n"))));
    /* 28 */ Add<ReplaceWithAnotherRule>(r, W{U"r", U"l"}, Conds(Not(C<RelCharIsType>(-1, consonant))));
    /* 29 */ Add<ReplaceWithAnotherRule>(r, W{U"v", U"w"});
    /* 30 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"i", U"e"})},
                               Conds(Or(C<SurroundedByConsonants>(), Or(C<IsLastLetter>(), C<IsFirstLetter>()))));
    /* 31 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"a", U"o"})},
                               Conds(Or(C<SurroundedByConsonants>(), Or(C<IsLastLetter>(), C<IsFirstLetter>()))));
    /* 32 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"o", U"u"})},
                               Conds(Or(C<SurroundedByConsonants>(), Or(C<IsLastLetter>(), C<IsFirstLetter>()))));
    /* 33 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"p", U"t", U"k"})});
    /* 34 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"d", U"b", U"g"})});
    /* 35 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"m", U"n"})});
    /* 36 */ Add<ReplaceWithAnotherRule>(r, W{U"f", U"v"});
    /* 37 */ Add<ReplaceWithAnotherRule>(r, W{U"s", U"z"}, Conds(Or(C<FollowedByVowel>(), C<IsLastLetter>())));
    /* 38 */ Add<DeleteIfRule>(r, Conds(C<CharIsVowel>(), Not(C<RelCharIsSame>(-1)), C<RelCharIsType>(-1, vowel),
                                        Or(C<RelCharIsType>(+1, consonant), C<IsLastLetter>())));
    /* 39 */ Add<ReplaceWithRule>(r, W{U"ø"}, W{U"e"});
    /* 40 */ Add<ReplaceWithRule>(r, W{U"ø"}, W{U"oe"});
    /* 41 */ Add<ReplaceWithRule>(r, W{U"y"}, W{U"ie"});
    /* 42 */ Add<ReplaceWithRule>(r, W{U"å"}, W{U"a"});
    /* 43 */ Add<ReplaceWithRule>(r, W{U"å"}, W{U"o"});
    /* 44 */ Add<ReplaceWithRule>(r, W{U"oo"}, W{U"o"});
    /* 45 */ Add<ReplaceWithRule>(r, W{U"oo"}, W{U"u"});
    // Rule 28 negates the consonant test instead of asking for a vowel, so it also admits an "r"
    // or "l" at the start of the word, where offset -1 finds no letter. Rule 38 wants a vowel
    // after a different vowel; the second "o" of "oo" is therefore excluded, and rules 44 and 45
    // deal with that pair.
    return r;
}

} // namespace tavlora
