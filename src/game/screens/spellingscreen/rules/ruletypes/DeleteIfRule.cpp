/*
 * Tests single letters from left to right against the inherited conditions and stops after one
 * deletion, so a word loses at most one letter per call.
 */
#include "game/screens/spellingscreen/rules/ruletypes/DeleteIfRule.hpp"

#include <stdexcept>

namespace tavlora {

namespace {

// Runs while the base class argument is being built, so an empty list throws before BaseRule is
// constructed.
ConditionList Checked(ConditionList conditions) {
    if (conditions.empty()) {
        throw std::invalid_argument("Deleteif must have 1 or more ruleS");
    }
    return conditions;
}

} // namespace

DeleteIfRule::DeleteIfRule(ConditionList conditions) : BaseRule(Checked(std::move(conditions))) {}

bool DeleteIfRule::TryApply(std::u32string_view word) {
    BaseRule::TryApply(word);
    for (std::int32_t i = 0; i < Length(word); ++i) {
        const std::u32string_view letter = word.substr(static_cast<std::size_t>(i), 1);
        if (CheckRules(word, letter, i)) {
            SetResult(Replace(word, letter, i, U""), U"", U"");
            break;
        }
    }
    return wasApplied;
}

} // namespace tavlora
