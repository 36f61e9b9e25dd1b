#pragma once

#include "game/screens/spellingscreen/rules/ruletypes/BaseRule.hpp"
#include "game/screens/spellingscreen/rules/sets/ReplaceSet.hpp"

namespace tavlora {

// Replaces the first occurrence of a set's candidate by one of its options.
// The candidate and the option are both drawn at random. With `viceversa`,
// when no candidate can be changed, a replacement is changed back instead.
class ReplaceBySet : public BaseRule {
public:
    ReplaceBySet(std::vector<ReplaceSet> sets, ConditionList conditions = {}, bool viceversa = false);
    bool HasAppliedAll() const override;
    bool TryApply(std::u32string_view word) override;

    std::vector<ReplaceSet> sets;
    std::vector<ReplaceSet> vicesets;
    bool viceversa;

private:
    bool TryApplySet(std::u32string_view word, std::uint64_t letters, const std::vector<ReplaceSet>& phase);
    // The set's options for the candidate, less those already used for it.
    std::vector<std::u32string> GetReplacementOptions(const ReplaceSet& set, std::size_t candidate) const;
};

} // namespace tavlora
