/*
 * Builds the rules that misspell French words and hands them to the caller as one owned list.
 * Create only assembles: every Add call appends a rule with its texts and, where needed,
 * conditions on the position or neighbours of a match. No word is looked at until TryApply is
 * called on a rule. The order of the calls is the priority order, with endings and letter groups
 * such as "ence" and "ance" near the front and broad single-letter swaps such as "p", "t", "k"
 * near the end. Moving an entry therefore changes which mistakes come first.
 */
#include "game/screens/spellingscreen/rules/langrules/FRRuleSet.hpp"

#include "game/screens/spellingscreen/rules/langrules/RuleSetBuilder.hpp"

namespace tavlora {

// French.
RuleList FRRuleSet::Create() {
    using namespace rulesetbuilder;
    // Conditions listed side by side in Conds must all hold, because CheckRules stops at the first
    // one that fails; alternatives need an explicit Or. Several Not conditions keep a short text
    // from matching inside a longer one. In "coffre", "fre" is found at 3 with an "f" at 2, so
    // entry 6 refuses it; Replace would otherwise give "cofffre". Entry 2 does the same for "ue"
    // in "roue", found at 2 with an "o" at 1, and entry 16 names the "e" and "x" that turn "au"
    // into "eau" or "aux".
    RuleList r;
    // Matches the 55 numbered entries below and only saves reallocations, so a wrong number would
    // not lose a rule. Keep it and the numbering in step when adding one. Entries 20 and 29 hold
    // two lists that line up by position: in entry 20 "ll" is fourth and so is "l", so insert or
    // remove in both lists at the same place. Write patterns in lower case, because FindFrom folds
    // the word but not the pattern, and an upper-case pattern would never match. It compares
    // single code points, so "é" matches only a word that stores it the same way.
    r.reserve(55);
    /* 1 */ Add<ReplaceWithAnotherRule>(r, W{U"i", U"is", U"it", U"ie"}, Conds(C<IsLastLetter>()));
    /* 2 */ Add<ReplaceWithAnotherRule>(r, W{U"oue", U"ue"},
                                        Conds(Not(C<RelCharIs>(-1, U"o")), Not(C<RelCharIs>(-1, U"q"))));
    /* 3 */ Add<ReplaceWithAnotherRule>(r, W{U"eu", U"œu"});
    /* 4 */ Add<ReplaceWithAnotherRule>(r, W{U"ence", U"ance"}, Conds(Not(C<IsFirstLetter>())));
    /* 5 */ Add<ReplaceWithRule>(r, W{U"gu"}, W{U"g"}, Conds(C<FollowedByVowel>()));
    /* 6 */ Add<ReplaceWithRule>(r, W{U"fre"}, W{U"ffre"},
                                 Conds(And(Not(C<IsFirstLetter>()), Not(C<RelCharIs>(-1, U"f")))));
    /* 7 */ Add<ReplaceWithAnotherRule>(r, W{U"ller", U"llier"});
    /* 8 */ Add<ReplaceWithAnotherRule>(r, W{U"ous", U"oux"}, Conds(C<IsLastLetter>()));
    /* 9 */ Add<ReplaceWithAnotherRule>(r, W{U"our", U"ours"},
                                        Conds(And(Not(C<RelCharIs>(+1, U"s")), C<IsLastLetter>())));
    /* 10 */ Add<ReplaceWithAnotherRule>(r, W{U"f", U"ve"}, Conds(C<IsLastLetter>()));
    /* 11 */ Add<ReplaceWithAnotherRule>(r, W{U"u", U"ou"},
                                         Conds(Or(C<SurroundedByConsonants>(),
                                                  And(C<IsFirstLetter>(), C<FollowedByConsonant>()))));
    /* 12 */ Add<ReplaceWithAnotherRule>(r, W{U"c", U"sc"}, Conds(C<SurroundedByVowels>()));
    /* 13 */ Add<ReplaceWithRule>(r, W{U"sc"}, W{U"s"}, Conds(C<IsFirstLetter>()));
    /* 14 */ Add<ReplaceWithAnotherRule>(r, W{U"au", U"o"},
                                         Conds(Or(C<SurroundedByConsonants>(),
                                                  And(C<IsFirstLetter>(), C<FollowedByConsonant>()))));
    /* 15 */ Add<ReplaceWithAnotherRule>(r, W{U"oie", U"oi", U"ois", U"oye"}, Conds(C<IsLastLetter>()));
    /* 16 */ Add<ReplaceWithAnotherRule>(r, W{U"au", U"eau", U"aux", U"eaux"},
                                         Conds(Or(C<IsLastLetter>(), C<RelCharIs>(+1, U" ")),
                                               Not(C<RelCharIs>(-1, U"e")), Not(C<RelCharIs>(+1, U"x"))));
    /* 17 */ Add<ReplaceWithAnotherRule>(r, W{U"tion", U"cion"});
    /* 18 */ Add<ReplaceWithAnotherRule>(r, W{U"u", U"us", U"ut"}, Conds(C<IsLastLetter>()));
    /* 19 */ Add<DeleteIfRule>(r, Conds(C<CharIs>(U"s"), C<RelCharIsType>(-1, vowel), C<IsLastLetter>()));
    /* 20 */ Add<ReplaceDubbleWithSingleRule>(
        r, W{U"tt", U"pp", U"ff", U"ll", U"ss", U"mm", U"nn", U"cc", U"rr"},
        W{U"t", U"p", U"f", U"l", U"s", U"m", U"n", U"c", U"r"},
        Conds(Not(C<IsFirstLetter>()), Not(C<IsLastLetter>()), C<SurroundedByVowels>()));
    /* 21 */ Add<ReplaceWithRule>(r, W{U"qu"}, W{U"q"});
    /* 22 */ Add<ReplaceWithAnotherRule>(r, W{U"ng", U"gn"});
    /* 23 */ Add<DeleteIfRule>(r, Conds(C<CharIs>(U"h"), C<IsFirstLetter>()));
    /* 24 */ Add<ReplaceWithAnotherRule>(r, W{U"ai", U"iai"}, Conds(Not(C<RelCharIs>(-1, U"i"))));
    /* 25 */ Add<ReplaceWithAnotherRule>(r, W{U"c", U"ss"}, Conds(C<SurroundedByVowels>()));
    /* 26 */ Add<ReplaceWithAnotherRule>(r, W{U"th", U"tt"}, Conds(C<SurroundedByVowels>()));
    /* 27 */ Add<ReplaceWithAnotherRule>(r, W{U"ns", U"nc"});
    /* 28 */ Add<ReplaceWithAnotherRule>(r, W{U"c", U"ç"}, Conds(C<FollowedByVowel>()));
    /* 29 */ Add<ReplaceWithRule>(r, W{U"f", U"l", U"m", U"n", U"p", U"r", U"s", U"t"},
                                  W{U"ffe", U"lle", U"mme", U"nne", U"ppe", U"rre", U"sse", U"tte"},
                                  Conds(C<IsLastLetter>(), C<RelCharIsType>(-1, vowel)));
    /* 30 */ Add<ReplaceWithAnotherRule>(r, W{U"v", U"w"});
    /* 31 */ Add<DeleteIfRule>(r, Conds(C<CharIs>(U"e"), C<RelCharIsType>(-1, consonant), C<IsLastLetter>()));
    /* 32 */ Add<ReplaceWithAnotherRule>(r, W{U"e", U"ai"},
                                         Conds(Or(C<SurroundedByConsonants>(),
                                                  And(C<IsFirstLetter>(), C<FollowedByConsonant>()))));
    /* 33 */ Add<ReplaceWithAnotherRule>(r, W{U"ai", U"ei"});
    /* 34 */ Add<ReplaceWithAnotherRule>(r, W{U"e", U"es"}, Conds(C<IsLastLetter>()));
    /* 35 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"pr", U"br"}), Rset(W{U"cr", U"chr", U"gr"}), Rset(W{U"tr", U"dr"})});
    /* 36 */ Add<ReplaceWithAnotherRule>(r, W{U"c", U"g"}, Conds(C<IsLastLetter>()));
    /* 37 */ Add<ReplaceWithAnotherRule>(r, W{U"d", U"t"}, Conds(C<IsLastLetter>()));
    /* 38 */ Add<ReplaceWithRule>(r, W{U"e"}, W{U"ee"},
                                  Conds(Or(C<SurroundedByConsonants>(),
                                           And(C<IsLastLetter>(), C<RelCharIsType>(-1, consonant)))));
    /* 39 */ Add<ReplaceWithRule>(r, W{U"ea"}, W{U"a"});
    /* 40 */ Add<ReplaceWithAnotherRule>(r, W{U"eu", U"ue"});
    /* 41 */ Add<ReplaceWithRule>(r, W{U"y"}, W{U"i"});
    /* 42 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"a", U"à", U"â"}), Rset(W{U"e", U"é", U"è", U"ê"}), Rset(W{U"i", U"î"}),
                                    Rset(W{U"o", U"ô"}), Rset(W{U"u", U"û"})});
    /* 43 */ Add<ReplaceWithAnotherRule>(r, W{U"ph", U"f"});
    /* 44 */ Add<ReplaceWithOneOfRule>(r, W{U" "}, WW{W{U"-", U""}});
    /* 45 */ Add<ReplaceWithOneOfRule>(r, W{U"-"}, WW{W{U" ", U""}});
    /* 46 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"i", U"e"})}, Conds(C<SurroundedByConsonants>()));
    /* 47 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"a", U"o"})}, Conds(C<SurroundedByConsonants>()));
    /* 48 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"o", U"u"})}, Conds(C<SurroundedByConsonants>()));
    /* 49 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"s", U"z"})});
    /* 50 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"p", U"t", U"k"})});
    /* 51 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"d", U"b", U"g"})});
    /* 52 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"m", U"n"})});
    /* 53 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"r", U"l"})});
    /* 54 */ Add<DeleteIfRule>(r, Conds(C<CharIsVowel>(), C<RelCharIsType>(-1, vowel),
                                        Or(C<RelCharIsType>(+1, consonant), C<IsLastLetter>())));
    /* 55 */ Add<ReplaceWithAnotherRule>(r, W{U"s", U"z"}, Conds(C<IsLastLetter>()));
    // Every call creates new rule objects, so two lists never share appliedParts or result. The
    // list holds unique_ptr and can be moved but not copied; whoever receives it owns the rules
    // and their conditions.
    return r;
}

} // namespace tavlora
