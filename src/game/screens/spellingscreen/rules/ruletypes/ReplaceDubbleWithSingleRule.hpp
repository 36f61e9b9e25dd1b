#pragma once

#include "game/screens/spellingscreen/rules/ruletypes/BaseRule.hpp"

namespace tavlora {

// Turns a doubled letter into its single one; when it can change none, turns
// a single letter into its double instead. Both directions share the conditions.
class ReplaceDubbleWithSingleRule : public BaseRule {
public:
    // Throws std::invalid_argument when the two lists differ in length.
    ReplaceDubbleWithSingleRule(TextList dubbels, TextList replacements, ConditionList conditions = {});
    bool HasAppliedAll() const override;
    bool TryApply(std::u32string_view word) override;

    TextList dubbels;
    TextList replacements;

private:
    // Double to single for the pair at `pair`.
    bool TryReplace(std::u32string_view word, std::size_t pair);
    // Single to double for the pair at `pair`.
    bool TryDouble(std::u32string_view word, std::size_t pair);
};

} // namespace tavlora
