#pragma once

#include "game/screens/spellingscreen/rules/ruletypes/BaseRule.hpp"

namespace tavlora {

// Deletes the first letter at which every condition holds. Without conditions
// it would delete the first letter of any word, so it refuses to be built so.
class DeleteIfRule : public BaseRule {
public:
    // Throws std::invalid_argument when `conditions` is empty.
    explicit DeleteIfRule(ConditionList conditions);
    bool TryApply(std::u32string_view word) override;
};

} // namespace tavlora
