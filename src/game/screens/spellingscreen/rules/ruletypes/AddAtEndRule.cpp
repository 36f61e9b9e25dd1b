#include "game/screens/spellingscreen/rules/ruletypes/AddAtEndRule.hpp"

namespace tavlora {

AddAtEndRule::AddAtEndRule(std::u32string dubbels_, ConditionList conditions)
    : BaseRule(std::move(conditions)), dubbels(std::move(dubbels_)) {}

bool AddAtEndRule::TryApply(std::u32string_view word) {
    BaseRule::TryApply(word);
    // An empty word has no last letter: the conditions see the empty text at -1.
    const std::int32_t last = Length(word) - 1;
    const std::u32string_view letter = word.empty() ? std::u32string_view{} : word.substr(word.size() - 1);
    if (CheckRules(word, letter, last)) {
        std::u32string changed;
        changed.reserve(word.size() + dubbels.size());
        changed.append(word).append(dubbels);
        SetResult(std::move(changed), U"", U"");
    }
    return wasApplied;
}

} // namespace tavlora
