#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/screens/spellingscreen/rules/ruletypes/BaseRule.hpp"

namespace tavlora {

// Makes misspellings of a word with its language's ordered rules: each
// HussleWord call returns one misspelling made by the first rule that can
// still make a new change. The rules (and what they have already changed) are
// shared by every generator of a language; a generator only remembers which
// rules are used up for the current word.
class WordHussler {
public:
    explicit WordHussler(std::string workinglang);

    // Builds every language's rule list on first use; later calls do nothing.
    static void LoadRulesIfNeeded();
    // The codes that have rule lists: "NL", "EN", "DE", "DA", "FR", "ES", "SV".
    static const std::vector<std::string>& LanguageCodes();
    static bool HasLanguage(std::string_view code);
    // The shared rule list of a language, or nullptr for an unknown code.
    static RuleList* RulesFor(std::string_view code);

    // Starts a new word: clears every rule's record of changes.
    void Reset();
    // One misspelling of the lower-case `word`, or the empty text when no rule
    // can make a new change.
    std::u32string HussleWord(std::u32string_view word);
    std::string HussleWord(std::string_view utf8word);

    const std::string& workinglang() const { return workinglang_; }
    const std::vector<std::int32_t>& applied() const { return applied_; }
    // Position of the rule that made the last answer, -1 when none did.
    std::int32_t lastRule() const { return lastRule_; }

private:
    static std::unique_ptr<std::map<std::string, RuleList, std::less<>>> langrulemap;
    // Per language, counts the changes to its rules' state (every change a
    // rule makes and every Reset), whichever generator made them.
    static std::map<std::string, std::uint64_t, std::less<>> ruleversions;

    std::string workinglang_;
    RuleList* rules_ = nullptr;
    std::uint64_t* version_ = nullptr;
    std::vector<std::int32_t> applied_;
    std::vector<bool> usedUp_; // applied_, indexed by position
    std::int32_t lastRule_ = -1;

    // The rules before the one that made the last change could make none for
    // that word, and nothing about them changes until some rule state does.
    // So the next call for the same word may start at that rule: the result
    // and the random draws are the same as for a pass from the top.
    std::u32string resumeWord_;
    std::size_t resumeFrom_ = 0;
    std::uint64_t resumeVersion_ = 0;
    bool canResume_ = false;
};

} // namespace tavlora
