/*
 * Goes through the pairs of pattern and replacement in list order and makes the first change it
 * can, with no random choice, so the order of the lists sets the priority.
 */
#include "game/screens/spellingscreen/rules/ruletypes/ReplaceWithRule.hpp"

#include <stdexcept>

namespace tavlora {

ReplaceWithRule::ReplaceWithRule(TextList dubbels_, TextList replacements_, ConditionList conditions)
    : BaseRule(std::move(conditions)), dubbels(std::move(dubbels_)), replacements(std::move(replacements_)) {
    if (dubbels.size() != replacements.size()) {
        throw std::invalid_argument("ReplaceWithRule needs one replacement per pattern");
    }
}

bool ReplaceWithRule::HasAppliedAll() const {
    // One change is counted per pattern, so 4 patterns make a total of 4.
    return AppliedCount() == static_cast<std::int32_t>(dubbels.size());
}

bool ReplaceWithRule::TryApply(std::u32string_view word) {
    BaseRule::TryApply(word);
    const std::uint64_t letters = LetterMask(word);
    for (std::size_t i = 0; i < dubbels.size(); ++i) {
        const auto& pattern = dubbels[i];
        const auto& replacement = replacements[i];
        // A pattern has a single replacement, so a used pair rules out all its occurrences and is
        // dropped before the search.
        if (!MayOccur(letters, pattern) || !HasNotBeenAppliedBefore(pattern, replacement)) {
            continue;
        }
        for (auto p = FindFrom(word, pattern, 0); p >= 0; p = FindFrom(word, pattern, p + 1)) {
            if (CheckRules(word, pattern, p)) {
                SetResult(Replace(word, pattern, p, replacement), pattern, replacement);
                return true;
            }
        }
    }
    return false;
}

} // namespace tavlora
