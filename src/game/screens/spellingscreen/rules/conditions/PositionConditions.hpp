/*
 * Declares the tests that depend on where a match starts or ends, for use alone or combined with
 * other conditions.
 */
#pragma once

#include "game/screens/spellingscreen/rules/conditions/RuleCondition.hpp"

namespace tavlora {

// Conditions on where the match lies in the word.

class IsFirstLetter : public RuleCondition {
public:
    bool Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const override;
};

// The match ends the word.
class IsLastLetter : public RuleCondition {
public:
    bool Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const override;
};

// Holds exactly where IsLastLetter fails.
class IsNotLastLetter : public RuleCondition {
public:
    bool Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const override;
};

// The index counts from 0 and is that of the match's first letter, so IsAtIndex(0) accepts the
// same places as IsFirstLetter.
class IsAtIndex : public RuleCondition {
public:
    explicit IsAtIndex(std::int32_t index) : index_(index) {}
    bool Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const override;

private:
    std::int32_t index_;
};

} // namespace tavlora
