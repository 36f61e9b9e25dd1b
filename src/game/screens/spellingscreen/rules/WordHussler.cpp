#include "game/screens/spellingscreen/rules/WordHussler.hpp"

#include <algorithm>
#include <iostream>

#include "game/screens/spellingscreen/rules/WordText.hpp"
#include "game/screens/spellingscreen/rules/langrules/DARuleSet.hpp"
#include "game/screens/spellingscreen/rules/langrules/DERuleSet.hpp"
#include "game/screens/spellingscreen/rules/langrules/ENRuleSet.hpp"
#include "game/screens/spellingscreen/rules/langrules/ESRuleSet.hpp"
#include "game/screens/spellingscreen/rules/langrules/FRRuleSet.hpp"
#include "game/screens/spellingscreen/rules/langrules/NLRuleSet.hpp"
#include "game/screens/spellingscreen/rules/langrules/SVRuleSet.hpp"

namespace tavlora {

std::unique_ptr<std::map<std::string, RuleList, std::less<>>> WordHussler::langrulemap;

WordHussler::WordHussler(std::string workinglang) : workinglang_(std::move(workinglang)) {
    LoadRulesIfNeeded();
    rules_ = RulesFor(workinglang_);
    if (rules_ == nullptr) {
        // No caller should pass such a code; the generator then makes nothing.
        std::cerr << "2:[WARNING] WordHussler: no spelling rules for language \"" << workinglang_
                  << "\"; no misspellings will be made\n";
    }
}

void WordHussler::LoadRulesIfNeeded() {
    if (langrulemap) {
        return;
    }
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
    }
    applied_.clear();
    lastRule_ = -1;
}

std::u32string WordHussler::HussleWord(std::u32string_view word) {
    lastRule_ = -1;
    if (rules_ == nullptr) {
        return {};
    }
    for (std::size_t i = 0; i < rules_->size(); ++i) {
        const auto position = static_cast<std::int32_t>(i);
        if (std::find(applied_.begin(), applied_.end(), position) != applied_.end()) {
            continue;
        }
        BaseRule& rule = *(*rules_)[i];
        rule.TryApply(word);
        if (rule.wasApplied) {
            if (rule.HasAppliedAll()) {
                applied_.push_back(position);
            }
            lastRule_ = position;
            return rule.result;
        }
    }
    return {};
}

std::string WordHussler::HussleWord(std::string_view utf8word) {
    return WordText::ToUtf8(HussleWord(std::u32string_view(WordText::FromUtf8(utf8word))));
}

} // namespace tavlora
