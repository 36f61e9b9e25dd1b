#pragma once

#include <string>

#include "game/screens/spellingscreen/rules/ruletypes/BaseRule.hpp"

namespace tavlora {

// Puts `dubbels` in front of the word when the conditions hold for its first letter.
// It keeps no record of what it did, so it is used up after one change.
class AddAtStartRule : public BaseRule {
public:
    explicit AddAtStartRule(std::u32string dubbels, ConditionList conditions = {});
    bool TryApply(std::u32string_view word) override;

    std::u32string dubbels;
};

} // namespace tavlora
