#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/screens/spellingscreen/rules/conditions/RuleCondition.hpp"

namespace tavlora {

// One way of misspelling a word. A rule makes at most one change per
// TryApply and remembers the (matched, replacement) pairs it has used since
// the last reset, so asking it again for the same word gives a new change.
class BaseRule {
public:
    using Part = std::pair<std::u32string, std::u32string>;

    explicit BaseRule(ConditionList conditions = {});
    BaseRule(const BaseRule&) = delete;
    BaseRule& operator=(const BaseRule&) = delete;
    virtual ~BaseRule() = default;

    // Whether the rule counts itself used up for the current word.
    virtual bool HasAppliedAll() const;
    // Tries one change; afterwards `result` holds the changed or unchanged word.
    virtual bool TryApply(std::u32string_view word);

    void ResetAppliedParts();
    void SetRules(ConditionList conditions);
    bool CheckRules(std::u32string_view word, std::u32string_view found, std::int32_t index) const;
    void SetResult(std::u32string word, std::u32string_view foundI, std::u32string_view replacement);
    bool HasNotBeenAppliedBefore(std::u32string_view foundI, std::u32string_view replacement) const;

    static std::u32string Replace(std::u32string_view word, std::u32string_view found, std::int32_t foundat,
                                  std::u32string_view replacement);
    // Every (possibly overlapping) position of `find` in the lower-cased word.
    static std::vector<std::int32_t> GetInstancesOf(std::u32string_view word, std::u32string_view find);

    // Letter classification shared by rules and conditions.
    static const std::array<char32_t, 26> vowelset;
    static bool IsVowel(char32_t letter);
    static bool IsVowel(std::u32string_view letter);
    static bool IsConsonant(std::u32string_view letter);
    // The letter at i, or `notfound` outside the word.
    static std::u32string GetChar(std::u32string_view word, std::int32_t i, std::u32string_view notfound);
    // The letter at i when it exists: inside the word and not the "#" that
    // stands for no letter.
    static std::optional<char32_t> ExistingLetter(std::u32string_view word, std::int32_t i);
    static std::int32_t Length(std::u32string_view text) { return static_cast<std::int32_t>(text.size()); }

    std::u32string result;
    bool wasApplied = false;
    std::vector<Part> appliedParts;
    ConditionList rules;

protected:
    // Next position >= from where `find` occurs in the lower-cased word, or -1.
    // Inline: it is the inner loop of every rule.
    static std::int32_t FindFrom(std::u32string_view word, std::u32string_view find, std::int32_t from) {
        // An empty pattern would match everywhere; no rule has one, so it matches nowhere.
        if (find.empty() || from < 0 || find.size() > word.size()) {
            return -1;
        }
        const auto last = word.size() - find.size();
        for (auto p = static_cast<std::size_t>(from); p <= last; ++p) {
            std::size_t k = 0;
            while (k < find.size() && Fold(word[p + k]) == find[k]) {
                ++k;
            }
            if (k == find.size()) {
                return static_cast<std::int32_t>(p);
            }
        }
        return -1;
    }
    // The lower-case form of a letter; words are lower case already, so the
    // common ASCII case stays cheap.
    static char32_t Fold(char32_t letter) {
        if (letter < 0x80) {
            return (letter - U'A' < 26u) ? letter + (U'a' - U'A') : letter;
        }
        return FoldOther(letter);
    }
    static char32_t FoldOther(char32_t letter);

    // A summary of which letters a word holds, so a rule can pass over the
    // patterns that cannot occur without searching for them. Letters share
    // bits, so a set bit only says "maybe".
    static std::uint64_t LetterMask(std::u32string_view word) {
        std::uint64_t mask = 0;
        for (char32_t letter : word) {
            mask |= std::uint64_t{1} << (Fold(letter) & 63u);
        }
        return mask;
    }
    static bool MayOccur(std::uint64_t mask, std::u32string_view find) {
        for (char32_t letter : find) {
            if ((mask & (std::uint64_t{1} << (letter & 63u))) == 0) {
                return false;
            }
        }
        return true;
    }
    std::int32_t AppliedCount() const { return static_cast<std::int32_t>(appliedParts.size()); }
};

using RuleList = std::vector<std::unique_ptr<BaseRule>>;
using TextList = std::vector<std::u32string>;

} // namespace tavlora
