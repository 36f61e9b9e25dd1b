#pragma once

#include <string>

#include "game/screens/spellingscreen/rules/conditions/RuleCondition.hpp"

namespace tavlora {

// Conditions on the matched text itself.

class CharIs : public RuleCondition {
public:
    explicit CharIs(std::u32string lookfor) : lookfor_(std::move(lookfor)) {}
    bool Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const override;

private:
    std::u32string lookfor_;
};

class CharIsVowel : public RuleCondition {
public:
    bool Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const override;
};

// Holds for anything that is not a single vowel, a multi-letter match included.
class CharIsConsonant : public RuleCondition {
public:
    bool Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const override;
};

} // namespace tavlora
