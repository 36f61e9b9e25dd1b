/*
 * Builds the German list of spelling changes: vowel length, doubled consonants, umlauts, and
 * letters or letter groups that are easily confused. Create hands one local list to a run of Add
 * calls, each giving the rewrite, its texts and often conditions, and then returns that list.
 * Since the list is in priority order, moving a call changes which rule comes before which, even
 * though the rule itself stays the same.
 */
#include "game/screens/spellingscreen/rules/langrules/DERuleSet.hpp"

#include "game/screens/spellingscreen/rules/langrules/RuleSetBuilder.hpp"

namespace tavlora {

// German.
RuleList DERuleSet::Create() {
    using namespace rulesetbuilder;
    // Rules 1 and 24 look two letters ahead: in "name" the "a" at index 1 has "m" at +1, "e" at +2
    // and "n" before it, so rule 1 can give "nahme". Rule 2 looks two letters back: in "bitte",
    // "tt" at index 2 has "i" at -1, "b" at -2 and "e" at +1, which is position 4 because the
    // match is two long. In "alle" offset -2 falls outside the word, so the rule does not apply.
    RuleList r;
    // Room for the 50 rules below. Several of them guard against matching the short form inside
    // the long one. In rule 4 the "k" of "sack" is the last letter but follows a "c", not a vowel,
    // so it is passed over, while "ck" at index 2 follows "a" and qualifies. Rule 5 refuses the
    // "f" of "pferd" because a "p" stands before it, and rule 9 refuses the "ch" of "schule"
    // because of the "s".
    r.reserve(50);
    /* 1 */ Add<ReplaceWithRule>(r, W{U"a", U"e", U"i", U"o", U"u", U"ä", U"ö", U"ü"},
                                 W{U"ah", U"eh", U"ih", U"oh", U"uh", U"äh", U"öh", U"üh"},
                                 Conds(C<CharIsVowel>(), C<RelCharIsType>(+1, consonant), C<RelCharIsType>(+2, vowel),
                                       Or(C<PrecededByConsonant>(), C<IsFirstLetter>())));
    /* 2 */ Add<ReplaceDubbleWithSingleRule>(
        r, W{U"tt", U"pp", U"ff", U"ll", U"ss", U"mm", U"nn", U"rr"}, W{U"t", U"p", U"f", U"l", U"s", U"m", U"n", U"r"},
        Conds(Not(C<IsFirstLetter>()), And(C<RelCharIsType>(-1, vowel), C<RelCharIsType>(-2, consonant)),
              C<RelCharIsType>(+1, vowel)));
    /* 3 */ Add<ReplaceWithAnotherRule>(r, W{U"ss", U"ß"});
    /* 4 */ Add<ReplaceWithAnotherRule>(r, W{U"k", U"ck"},
                                        Conds(Or(C<SurroundedByVowels>(), And(C<IsLastLetter>(), C<PrecededByVowel>()))));
    /* 5 */ Add<ReplaceWithAnotherRule>(r, W{U"pf", U"f"}, Conds(And(C<FollowedByVowel>(), Not(C<RelCharIs>(-1, U"p")))));
    /* 6 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"tz"}, W{U"z"})},
                              Conds(Not(Or(C<IsFirstLetter>(), And(C<RelCharIs>(-1, U"t"), C<IsAtIndex>(1))))), true);
    /* 7 */ Add<ReplaceWithRule>(r, W{U"qu"}, W{U"q"});
    /* 8 */ Add<ReplaceWithRule>(r, W{U"sch"}, W{U"ch"});
    /* 9 */ Add<ReplaceWithRule>(r, W{U"ch"}, W{U"sch"}, Conds(Not(C<RelCharIs>(-1, U"s"))));
    /* 10 */ Add<ReplaceWithOneOfRule>(r, W{U"ie"}, WW{W{U"i", U"ih"}});
    /* 11 */ Add<ReplaceWithOneOfRule>(r, W{U"ih"}, WW{W{U"i", U"ie"}});
    /* 12 */ Add<ReplaceWithRule>(r, W{U"ou"}, W{U"u"});
    /* 13 */ Add<ReplaceWithAnotherRule>(r, W{U"ee", U"eh"});
    /* 14 */ Add<ReplaceWithAnotherRule>(r, W{U"aa", U"ah"});
    /* 15 */ Add<ReplaceWithAnotherRule>(r, W{U"oo", U"oh"});
    /* 16 */ Add<ReplaceWithAnotherRule>(r, W{U"ai", U"ei"});
    /* 17 */ Add<ReplaceWithAnotherRule>(r, W{U"t", U"th"},
                                         Conds(Or(C<SurroundedByVowels>(), And(C<IsFirstLetter>(), C<FollowedByVowel>()))));
    /* 18 */ Add<ReplaceWithRule>(r, W{U"ng"}, W{U"n"});
    /* 19 */ Add<ReplaceWithAnotherRule>(r, W{U"pr", U"pl"});
    /* 20 */ Add<ReplaceWithAnotherRule>(r, W{U"spr", U"str"});
    /* 21 */ Add<ReplaceWithAnotherRule>(r, W{U"str", U"st"}, Conds(And(C<IsNotLastLetter>(), C<FollowedByVowel>())));
    /* 22 */ Add<ReplaceWithAnotherRule>(r, W{U"spr", U"sp"}, Conds(And(C<IsNotLastLetter>(), C<FollowedByVowel>())));
    /* 23 */ Add<ReplaceWithAnotherRule>(r, W{U"kr", U"kl"});
    /* 24 */ Add<ReplaceWithRule>(r, W{U"a", U"e", U"i", U"o"}, W{U"aa", U"ee", U"ie", U"oo"},
                                  Conds(C<CharIsVowel>(), C<RelCharIsType>(+1, consonant), C<RelCharIsType>(+2, vowel),
                                        Or(C<PrecededByConsonant>(), C<IsFirstLetter>())));
    /* 25 */ Add<ReplaceWithAnotherRule>(r, W{U"au", U"äu"});
    /* 26 */ Add<ReplaceWithAnotherRule>(r, W{U"ie", U"ei"});
    /* 27 */ Add<ReplaceWithAnotherRule>(r, W{U"au", U"eu"});
    /* 28 */ Add<ReplaceWithAnotherRule>(r, W{U"en", U"er"}, Conds(C<IsLastLetter>()));
    /* 29 */ Add<ReplaceWithAnotherRule>(r, W{U"e", U"er"}, Conds(C<IsLastLetter>()));
    /* 30 */ Add<ReplaceWithRule>(r, W{U"a", U"o", U"u"}, W{U"ä", U"ö", U"ü"},
                                  Conds(Or(C<SurroundedByConsonants>(),
                                           And(C<IsFirstLetter>(), Not(C<RelCharIs>(+1, U"u"))))));
    /* 31 */ Add<ReplaceWithRule>(r, W{U"ä", U"ö", U"ü"}, W{U"a", U"o", U"u"},
                                  Conds(Or(C<SurroundedByConsonants>(),
                                           And(C<IsFirstLetter>(), Not(C<RelCharIs>(+1, U"u"))))));
    /* 32 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"ph", U"f"})},
                               Conds(Or(C<SurroundedByVowels>(), Or(C<IsFirstLetter>(), C<IsLastLetter>()))));
    /* 33 */ Add<ReplaceWithOneOfRule>(r, W{U"y"}, WW{W{U"i", U"ie"}});
    /* 34 */ Add<ReplaceWithOneOfRule>(r, W{U" "}, WW{W{U"-", U""}});
    /* 35 */ Add<ReplaceWithOneOfRule>(r, W{U"-"}, WW{W{U" ", U""}});
    /* 36 */ Add<ReplaceWithAnotherRule>(r, W{U"v", U"w", U"f"});
    /* 37 */ Add<ReplaceWithAnotherRule>(r, W{U"st", U"sp"}, Conds(C<IsNotLastLetter>()));
    /* 38 */ Add<ReplaceWithAnotherRule>(r, W{U"ng", U"nk"});
    /* 39 */ Add<ReplaceWithAnotherRule>(r, W{U"i", U"e"},
                                         Conds(Or(C<SurroundedByConsonants>(),
                                                  Or(And(C<IsLastLetter>(), C<PrecededByConsonant>()),
                                                     And(C<IsFirstLetter>(), C<FollowedByConsonant>())))));
    /* 40 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"o", U"u"})}, Conds(C<SurroundedByConsonants>()));
    /* 41 */ Add<ReplaceWithAnotherRule>(r, W{U"r", U"l"});
    /* 42 */ Add<ReplaceWithRule>(r, W{U"d", U"g", U"b"}, W{U"t", U"k", U"p"});
    /* 43 */ Add<ReplaceWithRule>(r, W{U"t", U"k", U"p"}, W{U"d", U"g", U"b"});
    /* 44 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"a", U"o"})}, Conds(C<SurroundedByConsonants>()));
    /* 45 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"p", U"t", U"k"})});
    /* 46 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"d", U"b", U"g"})});
    /* 47 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"m", U"n"})});
    /* 48 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"s", U"z"})});
    /* 49 */ Add<AddAtEndRule>(r, U"e", Conds(Not(C<CharIsVowel>())));
    /* 50 */ Add<DeleteIfRule>(r, Conds(C<CharIsVowel>(), C<RelCharIsType>(-1, vowel),
                                        Or(C<RelCharIsType>(+1, consonant), C<IsLastLetter>())));
    // Rules 30 and 31 accept a vowel at the start of the word unless a "u" follows, so the "a" of
    // "auge" is left to the "au" pairs in rules 25 and 27, while the "a" of "apfel" qualifies.
    // Rule 39 spells out both edges with their one neighbour, because SurroundedByConsonants needs
    // a letter on each side. Returning the local list by value leaves the caller with a list of
    // its own.
    return r;
}

} // namespace tavlora
