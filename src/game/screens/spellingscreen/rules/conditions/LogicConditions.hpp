/*
 * Builds condition trees for the spelling rules: And, Or and Not wrap conditions in nodes that are
 * conditions themselves, so they nest to any depth, and destroying the root destroys the whole
 * tree.
 */
#pragma once

#include "game/screens/spellingscreen/rules/conditions/RuleCondition.hpp"

namespace tavlora {

// Operators over conditions; each owns its operands and evaluates lazily.

class AndRule : public RuleCondition {
public:
    AndRule(ConditionPtr a, ConditionPtr b) : A(std::move(a)), B(std::move(b)) {}
    bool Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const override;

    // May be null, and the node then never holds.
    ConditionPtr A;
    ConditionPtr B;
};

class OrRule : public RuleCondition {
public:
    OrRule(ConditionPtr a, ConditionPtr b) : A(std::move(a)), B(std::move(b)) {}
    bool Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const override;

    ConditionPtr A;
    ConditionPtr B;
};

class NotRule : public RuleCondition {
public:
    explicit NotRule(ConditionPtr a) : A(std::move(a)) {}
    bool Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const override;

    ConditionPtr A;
};

// And(std::make_unique<CharIsVowel>(), Not(std::make_unique<CharIs>(U"e"))) holds for a match that
// is any single vowel but "e".
ConditionPtr And(ConditionPtr a, ConditionPtr b);
ConditionPtr Or(ConditionPtr a, ConditionPtr b);
ConditionPtr Not(ConditionPtr a);

} // namespace tavlora
