// The three misspellings the spelling game offers for every word of the shipped word file, per
// learning language, compared with reviewed files (tests/fixtures/game/misspellings/LANG.tsv),
// and each rule's first misspellings of shipped words when a word is asked for misspellings until
// the rules run out (LANG-rules.tsv). A few words per rule cannot show that each of some 360
// rules does what it should; the whole word file reaches nearly all of them, so a rule whose
// condition or replacement changes moves some lines of these files.
//
// Each word gets its own fixed sequence of random draws, so a line depends only on its word and
// the rules: a change shows on the words it touches and nowhere else.
//
// After a deliberate change of the rules, write the files afresh, then read the difference:
//     TAVLORA_WRITE_MISSPELLINGS=1 build/dev/tests/test_game_screens_spellingscreen_rules --gtest_filter='*Misspellings*'
//     git diff tests/fixtures/game/misspellings
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../../../../support/ScopedDevice.hpp"
#include "engine/platform/StartUp.hpp"
#include "game/screens/multipicture/data/MultiPictureDbHandler.hpp"
#include "game/screens/spellingscreen/rules/RuleRandom.hpp"
#include "game/screens/spellingscreen/rules/WordHussler.hpp"
#include "engine/text/WordText.hpp"

namespace tavlora {
namespace {

using engine::WordText;

constexpr int kCalls = 3;   // the wrong buttons of a question

std::filesystem::path goldenFile(const std::string& lang) {
    return std::filesystem::path(TAVLORA_FIXTURES_DIR) / "game" / "misspellings" / (lang + ".tsv");
}

// The learning language's words in word-file order, lower-cased as the game asks for their
// misspellings, each once.
std::vector<std::u32string> shippedWords(const std::string& lang) {
    std::ifstream in(engine::startup::assetRoot() / "assets" / "database" / "database_complete.csv", std::ios::binary);
    const std::string csv((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    testsupport::ScopedDevice device;   // the word file reader asks whether a debugging runtime runs
    MultiPictureDbHandler db;
    db.LoadCSV(csv);
    std::vector<std::u32string> words;
    std::set<std::u32string> seen;
    for (const auto& r : db.GetRecords()) {
        const std::u32string w = WordText::ToLower(WordText::FromUtf8(r.GetWord(lang).value_or("")));
        if (!w.empty() && seen.insert(w).second) words.push_back(w);
    }
    return words;
}

// One line: the word, then each misspelling and the number (from 1) of the rule that made it,
// tab-separated; an empty misspelling and 0 when no rule could make another change.
std::string lineFor(const std::string& lang, const std::u32string& word) {
    // Draws as uniform as the game's, from a generator whose sequence the C++ standard fixes.
    auto source = std::make_shared<std::mt19937_64>(20150312);
    RuleRandom::SetSource([source] { return static_cast<double>((*source)() >> 11) * 0x1.0p-53; });
    WordHussler hussler(lang);
    hussler.Reset();
    std::string line = WordText::ToUtf8(word);
    for (int call = 0; call < kCalls; ++call) {
        line += '\t' + WordText::ToUtf8(hussler.HussleWord(std::u32string_view(word)));
        line += '\t' + std::to_string(hussler.lastRule() + 1);
    }
    return line;
}

std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

// Writes `got` to `file` when asked to (and skips), otherwise compares it with the file.
void writeOrCompare(const std::filesystem::path& file, const std::string& header, const std::vector<std::string>& got,
                    const std::string& written) {
    if (std::getenv("TAVLORA_WRITE_MISSPELLINGS")) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::trunc);
        out << "# " << header << '\n';
        for (const auto& l : got) out << l << '\n';
        ASSERT_TRUE(out.good()) << file;
        GTEST_SKIP() << "wrote " << file << ": " << written;
    }
    const auto want = readLines(file);
    ASSERT_FALSE(want.empty()) << "no reviewed misspellings in " << file;
    EXPECT_EQ(got.size(), want.size()) << "lines now and in " << file;
    int differing = 0;
    for (std::size_t i = 0; i < got.size() && i < want.size(); ++i) {
        if (got[i] == want[i]) continue;
        // The first few in full; the count says how far a change reaches.
        if (++differing <= 10) ADD_FAILURE() << file.filename() << " line " << i + 1 << "\n  now:      " << got[i] << "\n  reviewed: " << want[i];
    }
    EXPECT_EQ(differing, 0) << "lines of " << file << " that the rules no longer give";
}

class Misspellings : public ::testing::TestWithParam<std::string> {
protected:
    void TearDown() override { RuleRandom::SetSource({}); }
};

TEST_P(Misspellings, OfEveryShippedWordAreTheReviewedOnes) {
    const std::string lang = GetParam();
    const auto words = shippedWords(lang);
    ASSERT_GT(words.size(), 500u);
    std::vector<std::string> got;
    std::set<int> rules;
    for (const auto& w : words) {
        got.push_back(lineFor(lang, w));
        std::istringstream fields(got.back());
        std::string field;
        for (int i = 0; std::getline(fields, field, '\t'); ++i)
            if (i > 0 && i % 2 == 0 && field != "0") rules.insert(std::stoi(field));
    }
    writeOrCompare(goldenFile(lang), "word\tmisspelling 1\trule\tmisspelling 2\trule\tmisspelling 3\trule", got,
                   std::to_string(rules.size()) + " of " + std::to_string(WordHussler::RulesFor(lang)->size()) +
                       " rules made a misspelling");
}

TEST_P(Misspellings, RuleByRuleAreTheReviewedOnes) {
    // The game asks for three; asked until the rules run out, nearly every rule makes some
    // misspelling of some shipped word. Each rule's first few of them are kept, in rule order, so
    // that a rule the first three calls never reach is pinned too.
    constexpr std::size_t kExamples = 3;
    constexpr int kMostCalls = 400;   // far more than any word allows; only a loop would reach it
    const std::string lang = GetParam();
    const std::size_t ruleCount = WordHussler::RulesFor(lang)->size();
    std::vector<std::vector<std::string>> examples(ruleCount);
    for (const auto& w : shippedWords(lang)) {
        auto source = std::make_shared<std::mt19937_64>(20150312);
        RuleRandom::SetSource([source] { return static_cast<double>((*source)() >> 11) * 0x1.0p-53; });
        WordHussler hussler(lang);
        hussler.Reset();
        int calls = 0;
        for (; calls < kMostCalls; ++calls) {
            const std::u32string variant = hussler.HussleWord(std::u32string_view(w));
            if (hussler.lastRule() < 0) break;
            auto& mine = examples.at(static_cast<std::size_t>(hussler.lastRule()));
            if (mine.size() < kExamples) mine.push_back(WordText::ToUtf8(w) + "\t" + WordText::ToUtf8(variant));
        }
        ASSERT_LT(calls, kMostCalls) << WordText::ToUtf8(w) << ": the rules never run out";
    }
    std::vector<std::string> got;
    std::size_t reached = 0;
    for (std::size_t r = 0; r < ruleCount; ++r) {
        reached += !examples[r].empty();
        if (examples[r].empty()) got.push_back(std::to_string(r + 1) + "\t(no shipped word)");
        for (const auto& e : examples[r]) got.push_back(std::to_string(r + 1) + "\t" + e);
    }
    writeOrCompare(std::filesystem::path(goldenFile(lang)).replace_filename(lang + "-rules.tsv"),
                   "rule\tword\tmisspelling (the rule's first misspellings when asked until the rules run out)", got,
                   std::to_string(reached) + " of " + std::to_string(ruleCount) + " rules made a misspelling");
}

INSTANTIATE_TEST_SUITE_P(Languages, Misspellings, ::testing::ValuesIn(WordHussler::LanguageCodes()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace tavlora
