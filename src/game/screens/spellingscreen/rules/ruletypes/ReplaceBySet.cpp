/*
 * Gathers the changes that are possible right now and then draws one, so the draw cannot land on a
 * candidate that has nothing to become. TryApply runs this search over sets first and over
 * vicesets only when the first phase found nothing. The filter in GetReplacementOptions asks about
 * the same pair of old and new text that SetResult is later given.
 */
#include "game/screens/spellingscreen/rules/ruletypes/ReplaceBySet.hpp"

#include "game/screens/spellingscreen/rules/RuleRandom.hpp"

namespace tavlora {

ReplaceBySet::ReplaceBySet(std::vector<ReplaceSet> sets_, ConditionList conditions, bool viceversa_)
    : BaseRule(std::move(conditions)), sets(std::move(sets_)), viceversa(viceversa_) {
    // Reads the member, since sets_ has been moved from by now. A set without replacements inverts
    // to one without candidates and so adds nothing to the second phase.
    if (viceversa) {
        vicesets.reserve(sets.size());
        for (const auto& set : sets) {
            vicesets.push_back(set.Inverse());
        }
    }
}

bool ReplaceBySet::HasAppliedAll() const {
    // Counts one change per candidate, however many options it has: sets of 2 and 3 candidates
    // give 5, or 10 with viceversa.
    std::size_t total = 0;
    for (const auto& set : sets) {
        total += set.candidates.size();
    }
    if (viceversa) {
        total *= 2;
    }
    return AppliedCount() == static_cast<std::int32_t>(total);
}

std::vector<std::u32string> ReplaceBySet::GetReplacementOptions(const ReplaceSet& set, std::size_t candidate) const {
    std::vector<std::u32string> options = set.GetReplacementOptions(candidate);
    const auto& text = set.candidates[candidate];
    std::erase_if(options, [&](const std::u32string& option) { return !HasNotBeenAppliedBefore(text, option); });
    return options;
}

bool ReplaceBySet::TryApplySet(std::u32string_view word, std::uint64_t letters,
                               const std::vector<ReplaceSet>& phase) {
    struct Possibility {
        // Points into phase, which outlives the possibilities gathered in this call.
        const ReplaceSet* set;
        std::size_t candidate;
        std::int32_t position;
        std::vector<std::u32string> options;
    };
    std::vector<Possibility> possibilities;
    for (const auto& set : phase) {
        for (std::size_t c = 0; c < set.candidates.size(); ++c) {
            const auto& candidate = set.candidates[c];
            if (!MayOccur(letters, candidate)) {
                continue;
            }
            // Only the first occurrence of a candidate is ever considered.
            const std::int32_t position = FindFrom(word, candidate, 0);
            if (position < 0 || !CheckRules(word, candidate, position)) {
                continue;
            }
            auto options = GetReplacementOptions(set, c);
            if (!options.empty()) {
                possibilities.push_back({&set, c, position, std::move(options)});
            }
        }
    }
    if (possibilities.empty()) {
        return false;
    }
    // A candidate weighs the same here whether it has one option or five; the option is drawn
    // separately.
    const Possibility& chosen = possibilities[RuleRandom::PickIndex(possibilities.size())];
    const std::u32string option = ReplaceSet::PickOther(chosen.options);
    const auto& candidate = chosen.set->candidates[chosen.candidate];
    SetResult(Replace(word, candidate, chosen.position, option), candidate, option);
    return true;
}

bool ReplaceBySet::TryApply(std::u32string_view word) {
    BaseRule::TryApply(word);
    const std::uint64_t letters = LetterMask(word);
    if (TryApplySet(word, letters, sets)) {
        return true;
    }
    return viceversa && TryApplySet(word, letters, vicesets);
}

} // namespace tavlora
