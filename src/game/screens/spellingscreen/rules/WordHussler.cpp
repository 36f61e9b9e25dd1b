/*
 * Produces misspellings one per call by trying a language's rules in list order and stopping at
 * the first that changes the word. The rule lists are static and stateful, so generators of one
 * language affect each other; a change counter per language lets each notice that. Call Reset
 * before a new word, or the rules still hold what they changed for the last one.
 */
#include "game/screens/spellingscreen/rules/WordHussler.hpp"

#include <algorithm>

#include "engine/text/WordText.hpp"
#include "framework/utils/Log.hpp"
#include "game/screens/spellingscreen/rules/langrules/DARuleSet.hpp"
#include "game/screens/spellingscreen/rules/langrules/DERuleSet.hpp"
#include "game/screens/spellingscreen/rules/langrules/ENRuleSet.hpp"
#include "game/screens/spellingscreen/rules/langrules/ESRuleSet.hpp"
#include "game/screens/spellingscreen/rules/langrules/FRRuleSet.hpp"
#include "game/screens/spellingscreen/rules/langrules/NLRuleSet.hpp"
#include "game/screens/spellingscreen/rules/langrules/SVRuleSet.hpp"

using engine::WordText;

namespace tavlora {

std::unique_ptr<std::map<std::string, RuleList, std::less<>>> WordHussler::langrulemap;
std::map<std::string, std::uint64_t, std::less<>> WordHussler::ruleversions;

WordHussler::WordHussler(std::string workinglang) : workinglang_(std::move(workinglang)) {
    LoadRulesIfNeeded();
    rules_ = RulesFor(workinglang_);
    if (rules_ != nullptr) {
        // Creates the counter at 0 on first use. Map elements never move, so the pointer stays
        // good when other languages are added.
        version_ = &ruleversions[workinglang_];
        usedUp_.assign(rules_->size(), false);
    } else {
        // No caller should pass such a code; the generator then makes nothing.
        Log::warning("No spelling rules for language", workinglang_, "no misspellings will be made");
    }
}

void WordHussler::LoadRulesIfNeeded() {
    if (langrulemap) {
        return;
    }
    // Filled aside and moved in last, so a non-null langrulemap holds every list. Generators keep
    // pointers into it, so it must not be rebuilt.
    auto map = std::make_unique<std::map<std::string, RuleList, std::less<>>>();
    map->emplace("NL", NLRuleSet::Create());
    map->emplace("EN", ENRuleSet::Create());
    map->emplace("DE", DERuleSet::Create());
    map->emplace("DA", DARuleSet::Create());
    map->emplace("FR", FRRuleSet::Create());
    map->emplace("ES", ESRuleSet::Create());
    map->emplace("SV", SVRuleSet::Create());
    langrulemap = std::move(map);
}

const std::vector<std::string>& WordHussler::LanguageCodes() {
    // Must match the keys in LoadRulesIfNeeded; HasLanguage reads only this list.
    static const std::vector<std::string> codes = {"NL", "EN", "DE", "DA", "FR", "ES", "SV"};
    return codes;
}

bool WordHussler::HasLanguage(std::string_view code) {
    const auto& codes = LanguageCodes();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

RuleList* WordHussler::RulesFor(std::string_view code) {
    LoadRulesIfNeeded();
    const auto it = langrulemap->find(code);
    return it == langrulemap->end() ? nullptr : &it->second;
}

void WordHussler::Reset() {
    if (rules_ != nullptr) {
        for (auto& rule : *rules_) {
            rule->ResetAppliedParts();
        }
        // Makes other generators of this language start from the top again.
        ++*version_;
    }
    applied_.clear();
    usedUp_.assign(usedUp_.size(), false);
    lastRule_ = -1;
    canResume_ = false;
}

std::u32string WordHussler::HussleWord(std::u32string_view word) {
    lastRule_ = -1;
    if (rules_ == nullptr) {
        return {};
    }
    // If rule 2 made the last change and left the counter at 6, the same word at 6 starts at rule
    // 2; at 7 it starts at 0.
    const bool resume = canResume_ && resumeVersion_ == *version_ && word == resumeWord_;
    const std::size_t start = resume ? resumeFrom_ : 0;
    if (!resume) {
        resumeWord_.assign(word);
    }
    canResume_ = true;
    for (std::size_t i = start; i < rules_->size(); ++i) {
        if (usedUp_[i]) {
            continue;
        }
        BaseRule& rule = *(*rules_)[i];
        rule.TryApply(word);
        if (rule.wasApplied) {
            const auto position = static_cast<std::int32_t>(i);
            // A rule with changes left stays unmarked, so the next call can use it again.
            if (rule.HasAppliedAll()) {
                applied_.push_back(position);
                usedUp_[i] = true;
            }
            lastRule_ = position;
            resumeFrom_ = i;
            // Stores the count after this change, so the generator's own step does not prevent
            // resuming.
            resumeVersion_ = ++*version_;
            return rule.result;
        }
    }
    // Repeating the word then returns empty without trying a rule, until some rule state changes.
    resumeFrom_ = rules_->size();
    resumeVersion_ = *version_;
    return {};
}

std::string WordHussler::HussleWord(std::string_view utf8word) {
    return WordText::ToUtf8(HussleWord(std::u32string_view(WordText::FromUtf8(utf8word))));
}

} // namespace tavlora
