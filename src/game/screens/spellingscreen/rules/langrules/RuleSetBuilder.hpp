/*
 * Gives the rule lists a compact notation: C makes one condition, Conds gathers conditions into a
 * list, and Add builds a rule from its texts and that list and appends it. Ownership passes along
 * the same path, from condition to rule to RuleList.
 */
#pragma once

#include <memory>
#include <utility>

#include "game/screens/spellingscreen/rules/conditions/LetterConditions.hpp"
#include "game/screens/spellingscreen/rules/conditions/LogicConditions.hpp"
#include "game/screens/spellingscreen/rules/conditions/NeighbourConditions.hpp"
#include "game/screens/spellingscreen/rules/conditions/PositionConditions.hpp"
#include "game/screens/spellingscreen/rules/conditions/RelativeConditions.hpp"
#include "game/screens/spellingscreen/rules/ruletypes/AddAtEndRule.hpp"
#include "game/screens/spellingscreen/rules/ruletypes/AddAtStartRule.hpp"
#include "game/screens/spellingscreen/rules/ruletypes/DeleteIfRule.hpp"
#include "game/screens/spellingscreen/rules/ruletypes/ReplaceBySet.hpp"
#include "game/screens/spellingscreen/rules/ruletypes/ReplaceDubbleWithSingleRule.hpp"
#include "game/screens/spellingscreen/rules/ruletypes/ReplaceWithAnotherRule.hpp"
#include "game/screens/spellingscreen/rules/ruletypes/ReplaceWithOneOfRule.hpp"
#include "game/screens/spellingscreen/rules/ruletypes/ReplaceWithRule.hpp"

// Small helpers that keep the language rule lists close to how a linguist
// would write them down: one line per rule, in priority order.
namespace tavlora::rulesetbuilder {

// Readable names for the bool that RelCharIsType takes, so a call shows which kind of letter it
// asks for.
inline constexpr bool vowel = true;
inline constexpr bool consonant = false;

using W = TextList;
using WW = std::vector<TextList>;
using Sets = std::vector<ReplaceSet>;

template <class T, class... Args>
ConditionPtr C(Args&&... args) {
    return std::make_unique<T>(std::forward<Args>(args)...);
}

// The comma fold runs left to right, so the list keeps the written order, which is also the order
// in which CheckRules tests it. Without arguments the list is empty, and CheckRules accepts every
// match.
template <class... Conditions>
ConditionList Conds(Conditions... conditions) {
    ConditionList list;
    list.reserve(sizeof...(conditions));
    (list.push_back(std::move(conditions)), ...);
    return list;
}

// Arguments are forwarded to the constructor of T, and a bare braced list cannot be deduced here.
// Callers must therefore name the type, as in W{...} or Sets{...}.
template <class T, class... Args>
void Add(RuleList& list, Args&&... args) {
    list.push_back(std::make_unique<T>(std::forward<Args>(args)...));
}

} // namespace tavlora::rulesetbuilder
