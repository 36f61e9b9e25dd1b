/*
 * Builds the prefix followed by the old word when all conditions accept the first letter at index
 * 0, and otherwise leaves result as the unchanged word.
 */
#include "game/screens/spellingscreen/rules/ruletypes/AddAtStartRule.hpp"

namespace tavlora {

AddAtStartRule::AddAtStartRule(std::u32string dubbels_, ConditionList conditions)
    : BaseRule(std::move(conditions)), dubbels(std::move(dubbels_)) {}

bool AddAtStartRule::TryApply(std::u32string_view word) {
    // Has to run first: it clears wasApplied, which is returned below, and copies the word into
    // result.
    BaseRule::TryApply(word);
    // For an empty word this is empty text, not an error, and the conditions are still asked.
    const std::u32string_view first = word.substr(0, 1);
    if (CheckRules(word, first, 0)) {
        std::u32string changed;
        changed.reserve(dubbels.size() + word.size());
        changed.append(dubbels).append(word);
        SetResult(std::move(changed), U"", U"");
    }
    return wasApplied;
}

} // namespace tavlora
