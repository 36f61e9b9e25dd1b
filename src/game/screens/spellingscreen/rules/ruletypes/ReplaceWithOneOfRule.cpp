/*
 * Tries the patterns in list order, each with the option list at the same index, and changes the
 * first occurrence that meets the conditions while an unused option remains. Only the option is
 * random, not the pattern or the place.
 */
#include "game/screens/spellingscreen/rules/ruletypes/ReplaceWithOneOfRule.hpp"

#include <stdexcept>

#include "game/screens/spellingscreen/rules/RuleRandom.hpp"

namespace tavlora {

ReplaceWithOneOfRule::ReplaceWithOneOfRule(TextList dubbels_, std::vector<TextList> replacements_,
                                           ConditionList conditions)
    : BaseRule(std::move(conditions)), dubbels(std::move(dubbels_)), replacements(std::move(replacements_)) {
    if (dubbels.size() != replacements.size()) {
        throw std::invalid_argument("ReplaceWithOneOfRule needs one option list per pattern");
    }
}

bool ReplaceWithOneOfRule::HasAppliedAll() const {
    return AppliedCount() == static_cast<std::int32_t>(dubbels.size());
}

// The caller must make sure that options is not empty; TryApply does so by leaving its inner loop
// first.
const std::u32string& ReplaceWithOneOfRule::PickOther(const std::vector<const std::u32string*>& options) {
    return *options[RuleRandom::PickIndex(options.size())];
}

bool ReplaceWithOneOfRule::TryApply(std::u32string_view word) {
    BaseRule::TryApply(word);
    const std::uint64_t letters = LetterMask(word);
    std::vector<const std::u32string*> left;
    for (std::size_t i = 0; i < dubbels.size(); ++i) {
        const auto& pattern = dubbels[i];
        if (!MayOccur(letters, pattern)) {
            continue;
        }
        for (auto p = FindFrom(word, pattern, 0); p >= 0; p = FindFrom(word, pattern, p + 1)) {
            if (!CheckRules(word, pattern, p)) {
                continue;
            }
            left.clear();
            for (const auto& option : replacements[i]) {
                if (HasNotBeenAppliedBefore(pattern, option)) {
                    left.push_back(&option);
                }
            }
            // What is left depends on the pattern and not on the position, so further occurrences
            // cannot help and the next pattern gets its turn. A pattern whose option list is empty
            // ends here too.
            if (left.empty()) {
                break;
            }
            const std::u32string& chosen = PickOther(left);
            SetResult(Replace(word, pattern, p, chosen), pattern, chosen);
            return true;
        }
    }
    return false;
}

} // namespace tavlora
