/*
 * Holds the texts of a group and works out what each candidate may become; whether replacements
 * were given is settled once, at construction, and steers GetReplacementOptions.
 */
#include "game/screens/spellingscreen/rules/sets/ReplaceSet.hpp"

#include "game/screens/spellingscreen/rules/RuleRandom.hpp"

namespace tavlora {

// useCandidates reads the member replacements, not the moved-from argument, and so depends on
// being declared after it.
ReplaceSet::ReplaceSet(std::vector<std::u32string> candidates_, std::vector<std::u32string> replacements_)
    : candidates(std::move(candidates_)), replacements(std::move(replacements_)),
      useCandidates(replacements.empty()) {}

ReplaceSet ReplaceSet::Inverse() const {
    return ReplaceSet(replacements, candidates);
}

std::vector<std::u32string> ReplaceSet::GetReplacementOptions(std::size_t candidate) const {
    if (!useCandidates) {
        return replacements;
    }
    std::vector<std::u32string> others;
    others.reserve(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // Skips by position, so a group with only one candidate yields no options.
        if (i != candidate) {
            others.push_back(candidates[i]);
        }
    }
    return others;
}

std::u32string ReplaceSet::PickOther(const std::vector<std::u32string>& options) {
    if (options.empty()) {
        return {};
    }
    return options[RuleRandom::PickIndex(options.size())];
}

ReplaceSet Rset(std::vector<std::u32string> candidates, std::vector<std::u32string> replacements) {
    return ReplaceSet(std::move(candidates), std::move(replacements));
}

} // namespace tavlora
