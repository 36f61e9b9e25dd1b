/*
 * Keeps the state that the rules share and the text helpers they build on. The base TryApply
 * clears the flag and puts the unchanged word in `result`; SetResult overwrites both and logs the
 * pair, which HasNotBeenAppliedBefore looks up. That log lasts across TryApply calls until
 * ResetAppliedParts, so it must be reset before a rule moves on to another word.
 */
#include "game/screens/spellingscreen/rules/ruletypes/BaseRule.hpp"

#include <algorithm>

#include "engine/text/WordText.hpp"

namespace tavlora {

// Lower case only, and y counts as a vowel. The size is fixed: with an entry removed, the last
// slot would become U'\0' and pass for a vowel.
const std::array<char32_t, 26> BaseRule::vowelset = {
    U'a',      U'\u00E0', U'\u00E1', U'\u00E2', U'e',      U'\u00E9', U'\u00E8', U'\u00EA', U'\u00EB',
    U'i',      U'\u00ED', U'\u00EE', U'o',      U'\u00F3', U'\u00F4', U'u',      U'\u00FA', U'\u00FB',
    U'\u00E4', U'\u00F6', U'\u00FC', U'y',      U'\u00E6', U'\u00F8', U'\u0153', U'\u00E5',
};

BaseRule::BaseRule(ConditionList conditions) {
    SetRules(std::move(conditions));
}

bool BaseRule::HasAppliedAll() const {
    return wasApplied;
}

bool BaseRule::TryApply(std::u32string_view word) {
    wasApplied = false;
    result.assign(word); // reuses the buffer: this runs for every rule on every call
    return false;
}

void BaseRule::ResetAppliedParts() {
    appliedParts.clear();
}

void BaseRule::SetRules(ConditionList conditions) {
    rules = std::move(conditions);
}

// All conditions must hold, so an empty list accepts every position.
bool BaseRule::CheckRules(std::u32string_view word, std::u32string_view found, std::int32_t index) const {
    for (const auto& condition : rules) {
        if (!condition->Check(word, found, index)) {
            return false;
        }
    }
    return true;
}

void BaseRule::SetResult(std::u32string word, std::u32string_view foundI, std::u32string_view replacement) {
    wasApplied = true;
    // Copied before `result` is overwritten, so both views may point into the old `result`.
    appliedParts.emplace_back(std::u32string(foundI), std::u32string(replacement));
    result = std::move(word);
}

// The position plays no part: a pair used at one place counts as used everywhere in the word.
bool BaseRule::HasNotBeenAppliedBefore(std::u32string_view foundI, std::u32string_view replacement) const {
    return std::none_of(appliedParts.begin(), appliedParts.end(), [&](const Part& part) {
        return part.first == foundI && part.second == replacement;
    });
}

// Only the length of `found` matters. "bakker" with "kk" at 2 and "k" gives start 2, resume 4 and
// "baker". A negative `foundat` is clamped to 0, so callers must rule out a failed search (-1)
// first.
std::u32string BaseRule::Replace(std::u32string_view word, std::u32string_view found, std::int32_t foundat,
                                 std::u32string_view replacement) {
    const auto size = word.size();
    const auto start = std::min(static_cast<std::size_t>(std::max(foundat, 0)), size);
    const auto resume = std::min(start + found.size(), size);
    std::u32string out;
    out.reserve(size - (resume - start) + replacement.size());
    out.append(word.substr(0, start));
    out.append(replacement);
    out.append(word.substr(resume));
    return out;
}

char32_t BaseRule::FoldOther(char32_t letter) {
    return engine::WordText::LowerLetter(letter);
}

std::vector<std::int32_t> BaseRule::GetInstancesOf(std::u32string_view word, std::u32string_view find) {
    std::vector<std::int32_t> positions;
    // Stepping by one finds overlaps: "aa" in "aaa" gives 0 and 1. Only the word is folded, so
    // `find` must be lower case.
    for (auto p = FindFrom(word, find, 0); p >= 0; p = FindFrom(word, find, p + 1)) {
        positions.push_back(p);
    }
    return positions;
}

bool BaseRule::IsVowel(char32_t letter) {
    return std::find(vowelset.begin(), vowelset.end(), letter) != vowelset.end();
}

bool BaseRule::IsVowel(std::u32string_view letter) {
    return letter.size() == 1 && IsVowel(letter.front());
}

// A plain negation: an empty text, "#" or two vowels together also count as a consonant.
bool BaseRule::IsConsonant(std::u32string_view letter) {
    return !IsVowel(letter);
}

std::u32string BaseRule::GetChar(std::u32string_view word, std::int32_t i, std::u32string_view notfound) {
    if (i >= 0 && i < Length(word)) {
        return std::u32string(1, word[static_cast<std::size_t>(i)]);
    }
    return std::u32string(notfound);
}

std::optional<char32_t> BaseRule::ExistingLetter(std::u32string_view word, std::int32_t i) {
    if (i < 0 || i >= Length(word)) {
        return std::nullopt;
    }
    const char32_t letter = word[static_cast<std::size_t>(i)];
    if (letter == U'#') {
        return std::nullopt;
    }
    return letter;
}

} // namespace tavlora
