#pragma once

#include "game/screens/spellingscreen/rules/ruletypes/BaseRule.hpp"

namespace tavlora {

// Replaces a pattern by one of its own options, chosen at random among those
// not yet used for it.
class ReplaceWithOneOfRule : public BaseRule {
public:
    // Throws std::invalid_argument unless there is one option list per pattern.
    ReplaceWithOneOfRule(TextList dubbels, std::vector<TextList> replacements, ConditionList conditions = {});
    // Counts one change per pattern, so a pattern's second option is only
    // used for another word.
    bool HasAppliedAll() const override;
    bool TryApply(std::u32string_view word) override;

    TextList dubbels;
    std::vector<TextList> replacements;

private:
    static const std::u32string& PickOther(const std::vector<const std::u32string*>& options);
};

} // namespace tavlora
