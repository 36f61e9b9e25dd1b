/*
 * Compares the start or end of a match with a place in the word, without looking at the letters.
 */
#include "game/screens/spellingscreen/rules/conditions/PositionConditions.hpp"

#include "game/screens/spellingscreen/rules/ruletypes/BaseRule.hpp"

namespace tavlora {

bool IsFirstLetter::Check(std::u32string_view /*word*/, std::u32string_view /*found*/, std::int32_t index) const {
    return index == 0;
}

bool IsLastLetter::Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const {
    // For "dt" at index 2 of a four-letter word, 2 + 2 - 1 equals 4 - 1: a longer match counts by
    // its last letter.
    return index + BaseRule::Length(found) - 1 == BaseRule::Length(word) - 1;
}

bool IsNotLastLetter::Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const {
    return !IsLastLetter().Check(word, found, index);
}

bool IsAtIndex::Check(std::u32string_view /*word*/, std::u32string_view /*found*/, std::int32_t index) const {
    return index == index_;
}

} // namespace tavlora
