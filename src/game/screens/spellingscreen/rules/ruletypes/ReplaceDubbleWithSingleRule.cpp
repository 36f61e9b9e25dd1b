/*
 * Works on index-matched pairs in list order, with no random choice. TryApply first offers the
 * pairs to TryReplace and only then starts on TryDouble, so a change from double to single wins
 * even when it belongs to a later pair. Both helpers refuse a pair already used in their
 * direction, look through its occurrences from the left and hand the first accepted one to
 * SetResult.
 */
#include "game/screens/spellingscreen/rules/ruletypes/ReplaceDubbleWithSingleRule.hpp"

#include <stdexcept>

namespace tavlora {

ReplaceDubbleWithSingleRule::ReplaceDubbleWithSingleRule(TextList dubbels_, TextList replacements_,
                                                         ConditionList conditions)
    : BaseRule(std::move(conditions)), dubbels(std::move(dubbels_)), replacements(std::move(replacements_)) {
    if (dubbels.size() != replacements.size()) {
        throw std::invalid_argument("ReplaceDubbleWithSingleRule needs one single text per doubled text");
    }
}

bool ReplaceDubbleWithSingleRule::HasAppliedAll() const {
    // A pair counts once per direction, so 3 pairs make a total of 6 changes.
    return AppliedCount() == static_cast<std::int32_t>(dubbels.size() + replacements.size());
}

bool ReplaceDubbleWithSingleRule::TryReplace(std::u32string_view word, std::size_t pair) {
    const auto& doubled = dubbels[pair];
    const auto& single = replacements[pair];
    if (!HasNotBeenAppliedBefore(doubled, single)) {
        return false;
    }
    // Searching on from p + 1 rather than past the match also reaches overlapping occurrences when
    // the conditions reject an earlier one.
    for (auto p = FindFrom(word, doubled, 0); p >= 0; p = FindFrom(word, doubled, p + 1)) {
        if (CheckRules(word, doubled, p)) {
            SetResult(Replace(word, doubled, p, single), doubled, single);
            return true;
        }
    }
    return false;
}

bool ReplaceDubbleWithSingleRule::TryDouble(std::u32string_view word, std::size_t pair) {
    const auto& doubled = dubbels[pair];
    const auto& single = replacements[pair];
    // The old text comes first, the reverse of TryReplace, so the question matches the pair given
    // to SetResult below.
    if (!HasNotBeenAppliedBefore(single, doubled)) {
        return false;
    }
    for (auto p = FindFrom(word, single, 0); p >= 0; p = FindFrom(word, single, p + 1)) {
        // Doubling the first letter of an existing double would make a triple.
        if (GetChar(word, p + Length(single), U"#") == single) {
            continue;
        }
        if (CheckRules(word, single, p)) {
            SetResult(Replace(word, single, p, doubled), single, doubled);
            return true;
        }
    }
    return false;
}

bool ReplaceDubbleWithSingleRule::TryApply(std::u32string_view word) {
    BaseRule::TryApply(word);
    const std::uint64_t letters = LetterMask(word);
    for (std::size_t i = 0; i < dubbels.size(); ++i) {
        if (MayOccur(letters, dubbels[i]) && TryReplace(word, i)) {
            return true;
        }
    }
    for (std::size_t i = 0; i < dubbels.size(); ++i) {
        if (MayOccur(letters, replacements[i]) && TryDouble(word, i)) {
            return true;
        }
    }
    return false;
}

} // namespace tavlora
