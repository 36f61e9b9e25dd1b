/*
 * Supplies the base class's answer, so a condition that does not override Check is never met.
 */
#include "game/screens/spellingscreen/rules/conditions/RuleCondition.hpp"

namespace tavlora {

bool RuleCondition::Check(std::u32string_view /*word*/, std::u32string_view /*found*/,
                          std::int32_t /*index*/) const {
    return false;
}

} // namespace tavlora
