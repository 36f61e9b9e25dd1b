#pragma once

#include "game/screens/spellingscreen/rules/ruletypes/BaseRule.hpp"

namespace tavlora {

class DERuleSet {
public:
    // A new list of new rules, in priority order.
    static RuleList Create();
};

} // namespace tavlora
