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
    static std::int32_t FindFrom(std::u32string_view word, std::u32string_view find, std::int32_t from);
    std::int32_t AppliedCount() const { return static_cast<std::int32_t>(appliedParts.size()); }
};

using RuleList = std::vector<std::unique_ptr<BaseRule>>;
using TextList = std::vector<std::u32string>;

} // namespace tavlora
