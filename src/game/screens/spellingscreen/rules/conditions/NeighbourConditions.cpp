/*
 * Classifies the letters that touch a match as vowel, consonant or missing, and compares that
 * class with the one a condition wants. The left neighbour sits at index - 1 and the right one at
 * the position After returns, so a longer match is stepped over whole. NextCharIs compares the
 * text itself instead of its class.
 */
#include "game/screens/spellingscreen/rules/conditions/NeighbourConditions.hpp"

#include "game/screens/spellingscreen/rules/ruletypes/BaseRule.hpp"

namespace tavlora {

namespace {

// 0: no letter there; 1: a vowel; 2: a consonant.
int Kind(std::u32string_view word, std::int32_t pos) {
    const auto letter = BaseRule::ExistingLetter(word, pos);
    if (!letter) {
        return 0;
    }
    return BaseRule::IsVowel(*letter) ? 1 : 2;
}

std::int32_t After(std::u32string_view found, std::int32_t index) {
    // For "st" at index 0 this gives 2, the first position past the match.
    return index + BaseRule::Length(found);
}

bool PrecededBy(std::u32string_view word, std::int32_t index, std::int32_t amount, int kind) {
    // Walks left and stops at the first letter of another kind: with amount 2 and index 3 it tests
    // positions 2 and 1. An amount of 0 or less tests nothing and yields true.
    for (std::int32_t i = 1; i <= amount; ++i) {
        if (Kind(word, index - i) != kind) {
            return false;
        }
    }
    return true;
}

} // namespace

bool FollowedByVowel::Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const {
    return Kind(word, After(found, index)) == 1;
}

bool FollowedByConsonant::Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const {
    return Kind(word, After(found, index)) == 2;
}

bool PrecededByVowel::Check(std::u32string_view word, std::u32string_view /*found*/, std::int32_t index) const {
    return PrecededBy(word, index, amount_, 1);
}

bool PrecededByConsonant::Check(std::u32string_view word, std::u32string_view /*found*/,
                                std::int32_t index) const {
    return PrecededBy(word, index, amount_, 2);
}

bool SurroundedByVowels::Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const {
    return Kind(word, index - 1) == 1 && Kind(word, After(found, index)) == 1;
}

bool SurroundedByConsonants::Check(std::u32string_view word, std::u32string_view found,
                                   std::int32_t index) const {
    return Kind(word, index - 1) == 2 && Kind(word, After(found, index)) == 2;
}

bool NextCharIs::Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const {
    const std::u32string next = BaseRule::GetChar(word, After(found, index), U"#");
    for (const auto& entry : chars_) {
        if (entry == next) {
            return true;
        }
    }
    return false;
}

} // namespace tavlora
