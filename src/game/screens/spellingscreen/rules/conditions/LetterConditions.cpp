/*
 * Judges the matched text alone, whatever its word or position; vowels and consonants are told
 * apart by BaseRule, so conditions and rules agree on them.
 */
#include "game/screens/spellingscreen/rules/conditions/LetterConditions.hpp"

#include "game/screens/spellingscreen/rules/ruletypes/BaseRule.hpp"

namespace tavlora {

bool CharIs::Check(std::u32string_view /*word*/, std::u32string_view found, std::int32_t /*index*/) const {
    // Compares the whole match: "s" does not hold for "ss".
    return found == lookfor_;
}

bool CharIsVowel::Check(std::u32string_view /*word*/, std::u32string_view found, std::int32_t /*index*/) const {
    return BaseRule::IsVowel(found);
}

bool CharIsConsonant::Check(std::u32string_view /*word*/, std::u32string_view found,
                            std::int32_t /*index*/) const {
    return BaseRule::IsConsonant(found);
}

} // namespace tavlora
