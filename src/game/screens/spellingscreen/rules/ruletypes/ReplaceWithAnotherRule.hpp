#pragma once

#include "game/screens/spellingscreen/rules/ruletypes/BaseRule.hpp"

namespace tavlora {

// A group of texts that may stand for each other: an occurrence of one member
// becomes another member, chosen at random among those not yet used for it.
class ReplaceWithAnotherRule : public BaseRule {
public:
    explicit ReplaceWithAnotherRule(TextList dubbels, ConditionList conditions = {});
    // Counts one change per member, fewer than the group's possible pairs.
    bool HasAppliedAll() const override;
    bool TryApply(std::u32string_view word) override;

    TextList dubbels;

private:
    static const std::u32string& PickOther(const std::vector<const std::u32string*>& options);
};

} // namespace tavlora
