/*
 * Builds the English list of spelling changes, covering vowel groups, silent or doubled letters,
 * sound-alike consonants and common word endings. Create hands one local list to a run of Add
 * calls and returns it in priority order. A rule's conditions are built in place and belong to
 * that rule alone, so the same test is written out again wherever it is needed. Several groups of
 * rules depend on each other: one takes a spelling at the end of the word or before certain
 * letters, and another takes it elsewhere, so they should be changed together.
 */
#include "game/screens/spellingscreen/rules/langrules/ENRuleSet.hpp"

#include "game/screens/spellingscreen/rules/langrules/RuleSetBuilder.hpp"

namespace tavlora {

// English.
RuleList ENRuleSet::Create() {
    using namespace rulesetbuilder;
    // Offset +1 starts from the end of the match, so one condition can serve texts of different
    // lengths. In rule 10, "sc" at index 0 of "science" looks at position 2 and "s" at index 0 of
    // "sit" looks at position 1, and both find an "i". Rule 6 uses the same offset to keep "x"
    // from matching inside "xc": in "excel" the "x" at index 1 is followed by "c" and refused,
    // while "xc" is followed by "e" and accepted. Rule 11 leaves "sch" alone, which rules 17 and
    // 36 handle.
    RuleList r;
    // Room for the 65 rules below. Rules 14 and 15 split "gh" by place: in "laugh" the match at
    // index 3 ends at 3 + 2 - 1 = 4, the last position, so it may become "f", while in "ghost" it
    // ends at 1 and may become "g". Rule 34 needs its three Nots because "h", "c" and "k" would
    // pass FollowedByConsonant; the "c" of "back" is refused that way. It names IsLastLetter as
    // well, since a final "c" as in "music" has no following letter for the other tests to find.
    r.reserve(65);
    /* 1 */ Add<ReplaceWithAnotherRule>(r, W{U"ei", U"ey", U"ai", U"ay"},
                                        Conds(Or(C<SurroundedByConsonants>(),
                                                 Or(C<IsFirstLetter>(), C<IsLastLetter>()))));
    /* 2 */ Add<ReplaceWithRule>(r, W{U"ye"}, W{U"ie"}, Conds(Or(C<SurroundedByConsonants>(), C<IsLastLetter>())));
    /* 3 */ Add<ReplaceWithAnotherRule>(r, W{U"au", U"ou"});
    /* 4 */ Add<ReplaceWithAnotherRule>(r, W{U"oy", U"oi"});
    /* 5 */ Add<ReplaceWithRule>(r, W{U"uy"}, W{U"oy"});
    /* 6 */ Add<ReplaceWithAnotherRule>(r, W{U"xc", U"x"}, Conds(C<IsNotLastLetter>(), Not(C<RelCharIs>(+1, U"c"))));
    /* 7 */ Add<ReplaceWithAnotherRule>(r, W{U"sion", U"tion"});
    /* 8 */ Add<ReplaceWithAnotherRule>(r, W{U"ence", U"ance"});
    /* 9 */ Add<ReplaceWithRule>(r, W{U"gu"}, W{U"g"}, Conds(C<FollowedByVowel>()));
    /* 10 */ Add<ReplaceWithAnotherRule>(r, W{U"sc", U"s"}, Conds(C<IsFirstLetter>(), C<RelCharIs>(+1, U"i")));
    /* 11 */ Add<ReplaceWithAnotherRule>(r, W{U"sc", U"sk"}, Conds(Not(C<RelCharIs>(+1, U"h"))));
    /* 12 */ Add<ReplaceWithOneOfRule>(r, W{U"ph"}, WW{W{U"f", U"p"}});
    /* 13 */ Add<ReplaceWithRule>(r, W{U"c"}, W{U"s"}, Conds(C<NextCharIs>(W{U"e", U"i", U"y"})));
    /* 14 */ Add<ReplaceWithRule>(r, W{U"gh"}, W{U"f"}, Conds(C<IsLastLetter>()));
    /* 15 */ Add<ReplaceWithRule>(r, W{U"gh"}, W{U"g"}, Conds(C<IsNotLastLetter>()));
    /* 16 */ Add<ReplaceWithAnotherRule>(r, W{U"oa", U"ou", U"ow"});
    /* 17 */ Add<ReplaceWithAnotherRule>(r, W{U"sch", U"sh"});
    /* 18 */ Add<ReplaceWithAnotherRule>(r, W{U"wha", U"who"});
    /* 19 */ Add<ReplaceWithAnotherRule>(r, W{U"whi", U"wi"}, Conds(C<IsFirstLetter>()));
    /* 20 */ Add<ReplaceWithAnotherRule>(r, W{U"des", U"dis"}, Conds(C<IsFirstLetter>()));
    /* 21 */ Add<ReplaceWithAnotherRule>(r, W{U"ight", U"ide"}, Conds(C<IsLastLetter>()));
    /* 22 */ Add<ReplaceWithRule>(r, W{U"tch"}, W{U"ch"});
    /* 23 */ Add<ReplaceWithAnotherRule>(r, W{U"ng", U"nk"});
    /* 24 */ Add<ReplaceWithRule>(r, W{U"th"}, W{U"t"});
    /* 25 */ Add<ReplaceWithAnotherRule>(r, W{U"ck", U"c"}, Conds(C<IsLastLetter>()));
    /* 26 */ Add<ReplaceWithRule>(r, W{U"ck"}, W{U"k"});
    /* 27 */ Add<ReplaceWithRule>(r, W{U"qu"}, W{U"q"});
    /* 28 */ Add<ReplaceWithAnotherRule>(r, W{U"i", U"y"}, Conds(C<SurroundedByConsonants>()));
    /* 29 */ Add<ReplaceWithAnotherRule>(r, W{U"qu", U"cu"});
    /* 30 */ Add<ReplaceWithAnotherRule>(r, W{U"oe", U"ue", U"ew"},
                                         Conds(Or(C<SurroundedByConsonants>(),
                                                  And(C<IsLastLetter>(), C<PrecededByConsonant>()))));
    /* 31 */ Add<ReplaceWithAnotherRule>(r, W{U"ou", U"u"},
                                         Conds(Or(C<SurroundedByConsonants>(),
                                                  Or(And(C<IsFirstLetter>(), C<FollowedByConsonant>()),
                                                     And(C<IsLastLetter>(), C<PrecededByConsonant>())))));
    /* 32 */ Add<ReplaceWithAnotherRule>(r, W{U"le", U"el"}, Conds(C<IsLastLetter>()));
    /* 33 */ Add<ReplaceWithAnotherRule>(r, W{U"ale", U"ail"}, Conds(C<IsLastLetter>()));
    /* 34 */ Add<ReplaceWithRule>(r, W{U"c"}, W{U"k"},
                                   Conds(Or(C<NextCharIs>(W{U"a", U"o", U"u"}),
                                            Or(C<FollowedByConsonant>(), C<IsLastLetter>())),
                                         Not(C<NextCharIs>(W{U"h"})), Not(C<NextCharIs>(W{U"c"})),
                                         Not(C<NextCharIs>(W{U"k"}))));
    /* 35 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"pr", U"br"}), Rset(W{U"cr", U"chr", U"gr"}), Rset(W{U"tr", U"dr"})},
                               Conds(Not(C<RelCharIsType>(-1, consonant))));
    /* 36 */ Add<ReplaceWithRule>(r, W{U"sch"}, W{U"ch"});
    /* 37 */ Add<ReplaceWithAnotherRule>(r, W{U"sp", U"st"}, Conds(C<IsNotLastLetter>()));
    /* 38 */ Add<ReplaceWithAnotherRule>(r, W{U"re", U"er"}, Conds(C<IsLastLetter>()));
    /* 39 */ Add<ReplaceWithAnotherRule>(r, W{U"ie", U"y"}, Conds(And(C<IsLastLetter>(), C<PrecededByConsonant>())));
    /* 40 */ Add<ReplaceWithAnotherRule>(r, W{U"ea", U"ee", U"ie"},
                                         Conds(Or(C<SurroundedByConsonants>(),
                                                  Or(C<IsFirstLetter>(), C<IsLastLetter>()))));
    /* 41 */ Add<ReplaceWithRule>(r, W{U"oo"}, W{U"o"});
    /* 42 */ Add<ReplaceDubbleWithSingleRule>(
        r, W{U"tt", U"pp", U"ff", U"ll", U"ss", U"mm", U"nn", U"dd", U"bb", U"cc", U"rr"},
        W{U"t", U"p", U"f", U"l", U"s", U"m", U"n", U"d", U"b", U"c", U"r"},
        Conds(Or(C<SurroundedByVowels>(), And(C<NextCharIs>(W{U"l"}), Not(C<IsFirstLetter>())))));
    /* 43 */ Add<ReplaceDubbleWithSingleRule>(
        r, W{U"ll", U"ss"}, W{U"l", U"s"},
        Conds(And(C<IsLastLetter>(), Not(C<RelCharIs>(-1, U"l"))),
              And(C<RelCharIsType>(-1, vowel), C<RelCharIsType>(-2, consonant))));
    /* 44 */ Add<ReplaceWithAnotherRule>(r, W{U"s", U"z"}, Conds(Or(C<SurroundedByVowels>(), C<IsFirstLetter>())));
    /* 45 */ Add<ReplaceWithAnotherRule>(r, W{U"pr", U"pl"});
    /* 46 */ Add<ReplaceWithAnotherRule>(r, W{U"cl", U"cr"});
    /* 47 */ Add<ReplaceWithAnotherRule>(r, W{U"str", U"st"},
                                         Conds(And(C<IsNotLastLetter>(), Not(C<RelCharIs>(+1, U"r")))));
    /* 48 */ Add<ReplaceWithAnotherRule>(r, W{U"spr", U"sp"},
                                         Conds(And(C<IsNotLastLetter>(), Not(C<RelCharIs>(+1, U"r")))));
    /* 49 */ Add<ReplaceWithRule>(r, W{U"ache"}, W{U"acke"});
    /* 50 */ Add<ReplaceWithOneOfRule>(r, W{U" "}, WW{W{U"-", U""}});
    /* 51 */ Add<ReplaceWithOneOfRule>(r, W{U"-"}, WW{W{U" ", U""}});
    /* 52 */ Add<AddAtEndRule>(r, U"e", Conds(Not(C<CharIsVowel>())));
    /* 53 */ Add<ReplaceWithAnotherRule>(r, W{U"v", U"f", U"w"});
    /* 54 */ Add<ReplaceWithAnotherRule>(r, W{U"m", U"n"});
    /* 55 */ Add<ReplaceWithAnotherRule>(r, W{U"a", U"e"},
                                         Conds(Or(C<SurroundedByConsonants>(),
                                                  And(C<IsLastLetter>(), C<PrecededByConsonant>())),
                                               Not(C<RelCharIs>(+1, U"n"))));
    /* 56 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"o", U"u"})}, Conds(Not(C<NextCharIs>(W{U"e", U"i", U"y"}))));
    /* 57 */ Add<ReplaceWithRule>(r, W{U"d", U"g", U"b"}, W{U"t", U"k", U"p"});
    /* 58 */ Add<ReplaceWithRule>(r, W{U"t", U"k", U"p"}, W{U"d", U"g", U"b"});
    /* 59 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"i", U"e"})},
                               Conds(Or(Or(C<SurroundedByConsonants>(),
                                           And(C<IsLastLetter>(), C<PrecededByConsonant>())),
                                        C<IsFirstLetter>())));
    /* 60 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"a", U"o"})},
                               Conds(Or(C<SurroundedByConsonants>(),
                                        And(C<IsLastLetter>(), C<PrecededByConsonant>()))));
    /* 61 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"p", U"t", U"k"})});
    /* 62 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"d", U"b", U"g"})});
    /* 63 */ Add<ReplaceWithAnotherRule>(r, W{U"r", U"l"});
    /* 64 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"m", U"n"})});
    /* 65 */ Add<DeleteIfRule>(r, Conds(C<CharIsVowel>(), C<RelCharIsType>(-1, vowel),
                                        Or(C<RelCharIsType>(+1, consonant), C<IsLastLetter>())));
    // Rule 42 shortens a double between vowels, as in "letter", or before an "l", as in "apple",
    // where "pp" at index 1 is followed by position 3. Rule 43 covers the end of the word, where
    // both of those tests fail: in "hill", "ll" has "i" at -1 and "h" at -2, but in "all" offset
    // -2 lies outside the word and the rule is refused. Rule 65 targets a vowel that follows
    // another vowel and stands before a consonant or at the end, such as the "a" of "bread".
    return r;
}

} // namespace tavlora
