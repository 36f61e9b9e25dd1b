// End-to-end: missed words come back. A seeded spelling game of English, level 1, is played with
// five wrong answers; the level's button then shows a badge of 5, the next game of that language
// and level asks those five words again, and after it (four of them right, one wrong again) the
// badge shows 1. The run starts over a review file that is not one (another stat file's text):
// it is kept aside and the games go on.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../support/GameProcess.hpp"
#include "game/screens/spellingscreen/SpellingChoices.hpp"
#include "engine/text/WordText.hpp"

namespace {

using e2e::DumpNode;
using e2e::GameProcess;

constexpr const char* kForeign = "stats:85,70\r\navg:77\r\ndate:20260315\r\n";

// Picture name -> English word in capitals, from the shipped word file.
std::map<std::string, std::string> englishWords() {
    const std::string text = e2e::readFile(std::filesystem::path(TAVLORA_SOURCE_DIR) / "assets/database/database_complete.csv");
    std::map<std::string, std::string> out;
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> header;
    {
        std::stringstream h(line);
        for (std::string c; std::getline(h, c, ';');) header.push_back(c);
    }
    const auto column = [&](const std::string& name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    const std::size_t pic = column("Picture"), word = column("Word_EN");
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        std::stringstream l(line);
        for (std::string c; std::getline(l, c, ';');) cells.push_back(c);
        if (cells.size() <= std::max(pic, word)) continue;
        std::string name = cells[pic];
        if (auto ai = name.find(".ai"); ai != std::string::npos) name.erase(ai, 3);
        out[name] = tavlora::SpellingChoices::Capitals(engine::WordText::ToNfc(cells[word]));
    }
    return out;
}

class ReviewE2e : public ::testing::Test {
protected:
    GameProcess game{{"--script", "-", "--device-lang", "en", "--os-locale", "en", "--seed", "23"},
                     [](const std::filesystem::path& data) { std::ofstream(data / "ENreview.stat", std::ios::binary) << kForeign; }};
    const std::map<std::string, std::string> words = englishWords();

    bool ok(const std::string& command) {
        auto lines = game.send(command);
        const bool good = !lines.empty() && lines.back().rfind("ok", 0) == 0;
        EXPECT_TRUE(good) << command << ": " << (lines.empty() ? "no answer" : lines.back());
        return good;
    }
    std::vector<DumpNode> dump() { return e2e::parseDump(game.send("dump")); }
    static int find(const std::vector<DumpNode>& t, const std::string& name, int parent = -2) {
        for (std::size_t i = 0; i < t.size(); ++i)
            if (t[i].name == name && (parent == -2 || t[i].parent == parent)) return static_cast<int>(i);
        return -1;
    }
    void tapAt(const DumpNode& n) { ok("tap-at " + std::to_string(n.cx()) + " " + std::to_string(n.cy())); }

    // From the menu to the language selection of the spelling mode (centred at start).
    void toLanguageSelection() {
        ASSERT_TRUE(ok("until-screen MenuScreen 10000"));
        ok("wait 300");
        ok("tap-at 540 960");
        ASSERT_TRUE(ok("until-screen LanguageSelectScreen 5000"));
        ok("wait 500");
    }
    // The text of English level 1's badge; "" when it is hidden.
    std::string badge() {
        auto t = dump();
        const int b = find(t, "badge_EN_1");
        if (b < 0 || !t[static_cast<std::size_t>(b)].visible) return "";
        const int count = find(t, "count", b);
        return count < 0 ? "?" : t[static_cast<std::size_t>(count)].text;
    }
    void startEnglishEasy() {
        auto t = dump();
        const int b = find(t, "easy");   // the first row is English
        ASSERT_GE(b, 0);
        tapAt(t[static_cast<std::size_t>(b)]);
        ASSERT_TRUE(ok("until-screen SpellingGameScreen 5000"));
        ok("wait 300");
    }

    // Plays one game; `wrong(q, picture)` decides which questions to miss. Returns the pictures
    // asked, in order, and the ones missed.
    void play(const std::function<bool(int, const std::string&)>& wrong, std::vector<std::string>& asked,
              std::vector<std::string>& missed) {
        for (int q = 0; q < 20; ++q) {
            SCOPED_TRACE("question " + std::to_string(q + 1));
            std::string picture;
            std::vector<DumpNode> buttons;
            int right = -1;
            for (int attempt = 0; attempt < 200 && right < 0; ++attempt) {
                auto t = dump();
                const int screen = find(t, "SpellingGameScreen");
                const int counter = find(t, "rounddisplay");
                if (screen < 0 || counter < 0 || t[static_cast<std::size_t>(counter)].text != std::to_string(q + 1) + "/20") {
                    ok("wait 50");
                    continue;
                }
                picture.clear();
                buttons.clear();
                for (std::size_t i = 0; i < t.size(); ++i) {
                    if (t[i].parent != screen || t[i].name.size() != 1) continue;
                    const int word = find(t, "word", static_cast<int>(i));
                    if (word >= 0) {
                        buttons.push_back(t[i]);
                        buttons.back().text = t[static_cast<std::size_t>(word)].text;
                    } else {
                        for (std::size_t k = 0; k < t.size(); ++k)
                            if (t[k].parent == static_cast<int>(i) && words.contains(t[k].name)) picture = t[k].name;
                    }
                }
                if (picture.empty() || buttons.size() != 4) {
                    ok("wait 50");
                    continue;
                }
                for (int b = 0; b < 4; ++b)
                    if (buttons[static_cast<std::size_t>(b)].text == words.at(picture)) right = b;
                if (right < 0) ok("wait 50");
            }
            ASSERT_GE(right, 0) << "the question never showed";
            asked.push_back(picture);
            int pick = right;
            if (wrong(q, picture)) {
                missed.push_back(picture);
                for (int b = 0; b < 4; ++b)
                    if (buttons[static_cast<std::size_t>(b)].text != words.at(picture)) pick = b;
                ASSERT_NE(pick, right);
            }
            tapAt(buttons[static_cast<std::size_t>(pick)]);
            ok("wait 2400");
        }
        ASSERT_TRUE(ok("until-screen GameOverScreen 10000"));
        ok("wait 2500");
        ok("tap button_back");
    }
};

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& w : v) s += (s.empty() ? "" : ", ") + w;
    return s;
}

TEST_F(ReviewE2e, FiveMissedWordsComeBackInTheNextGameAndTheBadgeCountsThem) {
    toLanguageSelection();
    EXPECT_EQ(badge(), "") << "a review file that is not one holds no words";
    startEnglishEasy();
    ok("tap overlay");   // the help of a first game
    std::vector<std::string> first, missed;
    play([](int q, const std::string&) { return q % 4 == 1; }, first, missed);
    ASSERT_EQ(missed.size(), 5u);
    std::cout << "first game: " << joined(first) << "\nmissed: " << joined(missed) << "\n";

    toLanguageSelection();
    EXPECT_EQ(badge(), "5");
    startEnglishEasy();
    std::vector<std::string> second, missedAgain;
    const std::string stillWrong = missed.back();
    play([&](int, const std::string& picture) { return picture == stillWrong; }, second, missedAgain);
    std::cout << "second game: " << joined(second) << "\n";
    for (const auto& w : missed) EXPECT_NE(std::find(second.begin(), second.end(), w), second.end()) << w << " not asked again";
    EXPECT_EQ(std::set<std::string>(second.begin(), second.end()).size(), 20u) << "a word asked twice";

    toLanguageSelection();
    EXPECT_EQ(badge(), "1");
    ok("quit");
    EXPECT_EQ(game.finish(), 0);

    const auto data = game.dir() / "data";
    EXPECT_EQ(e2e::readFile(data / "ENreview.stat.damaged"), kForeign);
    const std::string review = e2e::readFile(data / "ENreview.stat");
    EXPECT_NE(review.find("1/" + stillWrong + ":1,"), std::string::npos) << review;
    for (const auto& w : missed)
        if (w != stillWrong) {
            EXPECT_NE(review.find("1/" + w + ":2,"), std::string::npos) << review;
        }
}

}  // namespace
