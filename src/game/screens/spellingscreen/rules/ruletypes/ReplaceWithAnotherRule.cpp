/*
 * Takes the members in list order and the occurrences of each from the left. The first occurrence
 * that meets the conditions and has an unused partner is changed; chance only picks what it
 * becomes.
 */
#include "game/screens/spellingscreen/rules/ruletypes/ReplaceWithAnotherRule.hpp"

#include "game/screens/spellingscreen/rules/RuleRandom.hpp"

namespace tavlora {

ReplaceWithAnotherRule::ReplaceWithAnotherRule(TextList dubbels_, ConditionList conditions)
    : BaseRule(std::move(conditions)), dubbels(std::move(dubbels_)) {}

bool ReplaceWithAnotherRule::HasAppliedAll() const {
    return AppliedCount() == static_cast<std::int32_t>(dubbels.size());
}

// Needs at least one option. The reference returned is to the text behind the chosen pointer, here
// an element of dubbels, so nothing is copied.
const std::u32string& ReplaceWithAnotherRule::PickOther(const std::vector<const std::u32string*>& options) {
    return *options[RuleRandom::PickIndex(options.size())];
}

bool ReplaceWithAnotherRule::TryApply(std::u32string_view word) {
    BaseRule::TryApply(word);
    const std::uint64_t letters = LetterMask(word);
    std::vector<const std::u32string*> others;
    for (std::size_t m = 0; m < dubbels.size(); ++m) {
        const auto& member = dubbels[m];
        if (!MayOccur(letters, member)) {
            continue;
        }
        for (auto p = FindFrom(word, member, 0); p >= 0; p = FindFrom(word, member, p + 1)) {
            if (!CheckRules(word, member, p)) {
                continue;
            }
            others.clear();
            for (std::size_t o = 0; o < dubbels.size(); ++o) {
                // Excludes the member by its position in the list. For members a, b and c, with a
                // already changed to b, only c is left for a.
                if (o != m && HasNotBeenAppliedBefore(member, dubbels[o])) {
                    others.push_back(&dubbels[o]);
                }
            }
            if (others.empty()) {
                // Nothing left for this member at any occurrence.
                break;
            }
            const std::u32string& chosen = PickOther(others);
            SetResult(Replace(word, member, p, chosen), member, chosen);
            return true;
        }
    }
    return false;
}

} // namespace tavlora
