/*
 * Turns an offset into a position in the word, fetches the letter there and tests it; where there
 * is no letter, all three conditions fail.
 */
#include "game/screens/spellingscreen/rules/conditions/RelativeConditions.hpp"

#include "game/screens/spellingscreen/rules/ruletypes/BaseRule.hpp"

namespace tavlora {

std::int32_t RelativePosition(std::u32string_view found, std::int32_t index, std::int32_t relindex) {
    const std::int32_t length = BaseRule::Length(found);
    // "st" at index 0 with offset +1 gives 0 + 1 + 1 = 2, just past the match, while -1 gives -1,
    // outside the word.
    return index + relindex + ((relindex > 0 && length > 1) ? length - 1 : 0);
}

bool RelCharIs::Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const {
    const auto letter = BaseRule::ExistingLetter(word, RelativePosition(found, index, relindex_));
    // Only one letter is compared, so a longer or empty lookfor_ never matches.
    return letter && lookfor_.size() == 1 && lookfor_.front() == *letter;
}

bool RelCharIsType::Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const {
    const auto letter = BaseRule::ExistingLetter(word, RelativePosition(found, index, relindex_));
    return letter && BaseRule::IsVowel(*letter) == vowel_;
}

bool RelCharIsSame::Check(std::u32string_view word, std::u32string_view found, std::int32_t index) const {
    const auto letter = BaseRule::ExistingLetter(word, RelativePosition(found, index, relindex_));
    // A match of two or more letters fails here.
    return letter && found.size() == 1 && found.front() == *letter;
}

} // namespace tavlora
