/*
 * Builds the Spanish list of spelling changes, from dropped endings and a silent "h" to accents,
 * voiced and unvoiced pairs and single-letter swaps. Create hands one local list to a run of Add
 * calls and returns it. Rules that share a letter are kept apart by their conditions on the
 * letters around the match.
 */
#include "game/screens/spellingscreen/rules/langrules/ESRuleSet.hpp"

#include "game/screens/spellingscreen/rules/langrules/RuleSetBuilder.hpp"

namespace tavlora {

// Spanish.
RuleList ESRuleSet::Create() {
    using namespace rulesetbuilder;
    // Rule 1 targets only a final "s" after a vowel: in "casas" the one at index 4 qualifies and
    // the one at index 2 does not. Rules 8 and 9 divide "c" by the next letter, "e" or "i" for "s"
    // and "a", "o", "u" or a consonant for "k"; the "c" of "noche" is refused because an "h"
    // follows.
    RuleList r;
    // Room for the 46 rules below. Rule 15 negates its test, so it also holds at the end of the
    // word: after the "z" of "luz" the next character reads "#", which is neither "e" nor "i".
    // Rule 9 fails at that place, as "#" is not in its list and is no consonant.
    r.reserve(46);
    /* 1 */ Add<DeleteIfRule>(r, Conds(C<CharIs>(U"s"), C<RelCharIsType>(-1, vowel), C<IsLastLetter>()));
    /* 2 */ Add<ReplaceWithAnotherRule>(r, W{U"ng", U"nc"});
    /* 3 */ Add<ReplaceWithAnotherRule>(r, W{U"io", U"iu", U"ia"});
    /* 4 */ Add<ReplaceWithAnotherRule>(r, W{U"ua", U"ue"});
    /* 5 */ Add<ReplaceWithRule>(r, W{U"qu"}, W{U"q"});
    /* 6 */ Add<ReplaceWithAnotherRule>(r, W{U"j", U"y", U"ll"},
                                        Conds(And(Not(C<IsLastLetter>()), C<SurroundedByVowels>())));
    /* 7 */ Add<ReplaceWithRule>(r, W{U"ue"}, W{U"hue"}, Conds(C<RelCharIsType>(-1, consonant)));
    /* 8 */ Add<ReplaceWithRule>(r, W{U"c"}, W{U"s"}, Conds(C<NextCharIs>(W{U"e", U"i"})));
    /* 9 */ Add<ReplaceWithRule>(r, W{U"c"}, W{U"k"},
                                 Conds(Or(C<NextCharIs>(W{U"a", U"o", U"u"}), C<FollowedByConsonant>()),
                                       Not(C<NextCharIs>(W{U"h"}))));
    /* 10 */ Add<ReplaceWithRule>(r, W{U"ch"}, W{U"c"});
    /* 11 */ Add<ReplaceWithAnotherRule>(r, W{U"gu", U"g"}, Conds(C<FollowedByVowel>()));
    /* 12 */ Add<ReplaceWithAnotherRule>(r, W{U"qu", U"c"}, Conds(Or(C<SurroundedByVowels>(), C<IsFirstLetter>())));
    /* 13 */ Add<ReplaceWithAnotherRule>(r, W{U"x", U"s"});
    /* 14 */ Add<ReplaceWithAnotherRule>(r, W{U"j", U"g"}, Conds(C<NextCharIs>(W{U"e", U"i"})));
    /* 15 */ Add<ReplaceWithAnotherRule>(r, W{U"s", U"z"}, Conds(Not(C<NextCharIs>(W{U"e", U"i"}))));
    /* 16 */ Add<ReplaceWithRule>(r, W{U"hi"}, W{U"j"}, Conds(C<FollowedByVowel>()));
    /* 17 */ Add<DeleteIfRule>(r, Conds(C<CharIs>(U"h"), C<IsFirstLetter>()));
    /* 18 */ Add<ReplaceWithAnotherRule>(r, W{U"as", U"es"}, Conds(C<IsLastLetter>()));
    /* 19 */ Add<ReplaceDubbleWithSingleRule>(r, W{U"ll", U"cc", U"rr"}, W{U"l", U"c", U"r"},
                                              Conds(C<SurroundedByVowels>()));
    /* 20 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"a", U"á"}), Rset(W{U"e", U"é"}), Rset(W{U"i", U"í"}),
                                    Rset(W{U"o", U"ó"}), Rset(W{U"u", U"ú"})});
    /* 21 */ Add<ReplaceWithAnotherRule>(r, W{U"n", U"ñ"});
    /* 22 */ Add<ReplaceWithAnotherRule>(r, W{U"b", U"w", U"v"}, Conds(C<FollowedByVowel>()));
    /* 23 */ Add<ReplaceWithAnotherRule>(r, W{U"bt", U"pt"});
    /* 24 */ Add<ReplaceWithAnotherRule>(r, W{U"rt", U"rd"});
    /* 25 */ Add<ReplaceWithAnotherRule>(r, W{U"dm", U"tm"});
    /* 26 */ Add<ReplaceWithAnotherRule>(r, W{U"nt", U"nd"});
    /* 27 */ Add<ReplaceWithAnotherRule>(r, W{U"eu", U"ue"});
    /* 28 */ Add<ReplaceWithRule>(r, W{U"pr", U"kr", U"tr", U"pl", U"cl"}, W{U"br", U"gr", U"dr", U"bl", U"gl"});
    /* 29 */ Add<ReplaceWithRule>(r, W{U"br", U"gr", U"dr", U"bl", U"gl"}, W{U"pr", U"kr", U"tr", U"pl", U"cl"});
    /* 30 */ Add<ReplaceWithOneOfRule>(r, W{U" "}, WW{W{U"-", U""}});
    /* 31 */ Add<ReplaceWithOneOfRule>(r, W{U"-"}, WW{W{U" ", U""}});
    /* 32 */ Add<ReplaceWithAnotherRule>(r, W{U"e", U"a", U"o"}, Conds(C<IsLastLetter>()));
    /* 33 */ Add<DeleteIfRule>(r, Conds(C<CharIs>(U"r"), C<RelCharIsType>(-1, vowel), C<IsLastLetter>()));
    /* 34 */ Add<ReplaceWithRule>(r, W{U"g"}, W{U"c"},
                                  Conds(Or(C<SurroundedByVowels>(), And(C<IsFirstLetter>(), C<FollowedByVowel>()))));
    /* 35 */ Add<AddAtStartRule>(r, U"e", Conds(C<IsAtIndex>(0), C<CharIsConsonant>()));
    /* 36 */ Add<ReplaceWithRule>(r, W{U"k"}, W{U"c"});
    /* 37 */ Add<ReplaceWithAnotherRule>(r, W{U"t", U"d"});
    /* 38 */ Add<ReplaceWithAnotherRule>(r, W{U"f", U"v"});
    /* 39 */ Add<ReplaceWithAnotherRule>(r, W{U"m", U"n"});
    /* 40 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"i", U"e"})}, Conds(C<SurroundedByConsonants>()));
    /* 41 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"a", U"o"})}, Conds(C<SurroundedByConsonants>()));
    /* 42 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"o", U"u"})}, Conds(C<SurroundedByConsonants>()));
    /* 43 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"p", U"t", U"k"})});
    /* 44 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"d", U"b", U"g"})});
    /* 45 */ Add<ReplaceBySet>(r, Sets{Rset(W{U"r", U"l"})});
    /* 46 */ Add<DeleteIfRule>(r, Conds(C<CharIsVowel>(), C<RelCharIsType>(-1, vowel),
                                        Or(C<RelCharIsType>(+1, consonant), C<IsLastLetter>())));
    // Rules 28 and 29 hold the same two lists in opposite roles, and their entries correspond by
    // position, "pr" with "br" and "cl" with "gl", so a new pair has to go at the same place in
    // all four lists. Rule 33 treats a final "r" after a vowel as rule 1 does "s", as in "comer".
    return r;
}

} // namespace tavlora
