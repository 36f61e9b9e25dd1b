#pragma once

#include "game/screens/spellingscreen/rules/ruletypes/BaseRule.hpp"

namespace tavlora {

// Replaces a pattern by its paired replacement, at the first occurrence where
// the conditions hold; each pattern is changed at most once per word.
class ReplaceWithRule : public BaseRule {
public:
    // Throws std::invalid_argument when the two lists differ in length.
    ReplaceWithRule(TextList dubbels, TextList replacements, ConditionList conditions = {});
    bool HasAppliedAll() const override;
    bool TryApply(std::u32string_view word) override;

    TextList dubbels;
    TextList replacements;
};

} // namespace tavlora
