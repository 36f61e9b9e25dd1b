#pragma once

#include <string>

#include "game/screens/spellingscreen/rules/ruletypes/BaseRule.hpp"

namespace tavlora {

// Appends `dubbels` to the word when the conditions hold for its last letter.
// It keeps no record of what it did, so it is used up after one change.
class AddAtEndRule : public BaseRule {
public:
    explicit AddAtEndRule(std::u32string dubbels, ConditionList conditions = {});
    bool TryApply(std::u32string_view word) override;

    std::u32string dubbels;
};

} // namespace tavlora
