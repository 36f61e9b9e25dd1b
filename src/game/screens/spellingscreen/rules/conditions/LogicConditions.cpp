/*
 * Evaluates combined conditions by passing the same word, match and index down to the operands.
 */
#include "game/screens/spellingscreen/rules/conditions/LogicConditions.hpp"

namespace tavlora {

// A missing operand never holds, like the base condition.

bool AndRule::Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const {
    // B is asked only when A holds.
    return A && B && A->Check(word, found, index) && B->Check(word, found, index);
}

bool OrRule::Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const {
    return (A && A->Check(word, found, index)) || (B && B->Check(word, found, index));
}

bool NotRule::Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const {
    // A missing operand counts as not holding, so its negation holds for every match.
    return !(A && A->Check(word, found, index));
}

// Takes both conditions over; the caller's pointers are empty afterwards.
ConditionPtr And(ConditionPtr a, ConditionPtr b) {
    return std::make_unique<AndRule>(std::move(a), std::move(b));
}

ConditionPtr Or(ConditionPtr a, ConditionPtr b) {
    return std::make_unique<OrRule>(std::move(a), std::move(b));
}

ConditionPtr Not(ConditionPtr a) {
    return std::make_unique<NotRule>(std::move(a));
}

} // namespace tavlora
