#pragma once

#include <string>

#include "game/screens/spellingscreen/rules/conditions/RuleCondition.hpp"

namespace tavlora {

// Conditions on a letter at an offset from the match. A negative offset counts
// back from the match's first letter, a positive one on from its last letter,
// so +1 is always the letter right after the match; 0 is the first letter.

// The position that `relindex` designates for a match (may lie outside the word).
std::int32_t RelativePosition(std::u32string_view found, std::int32_t index, std::int32_t relindex);

class RelCharIs : public RuleCondition {
public:
    RelCharIs(std::int32_t relindex, std::u32string lookfor) : relindex_(relindex), lookfor_(std::move(lookfor)) {}
    bool Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const override;

private:
    std::int32_t relindex_;
    std::u32string lookfor_;
};

// `vowel` true asks for a vowel there, false for a consonant.
class RelCharIsType : public RuleCondition {
public:
    RelCharIsType(std::int32_t relindex, bool vowel) : relindex_(relindex), vowel_(vowel) {}
    bool Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const override;

private:
    std::int32_t relindex_;
    bool vowel_;
};

// The letter there equals the matched text.
class RelCharIsSame : public RuleCondition {
public:
    explicit RelCharIsSame(std::int32_t relindex) : relindex_(relindex) {}
    bool Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const override;

private:
    std::int32_t relindex_;
};

} // namespace tavlora
