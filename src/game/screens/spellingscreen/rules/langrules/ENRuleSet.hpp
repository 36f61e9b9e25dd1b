#pragma once

#include "game/screens/spellingscreen/rules/ruletypes/BaseRule.hpp"

namespace tavlora {

class ENRuleSet {
public:
    // A new list of new rules, in priority order.
    static RuleList Create();
};

} // namespace tavlora
