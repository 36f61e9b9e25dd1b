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

#include "../support/GameSession.hpp"
#include "../support/ShippedWords.hpp"
#include "game/screens/spellingscreen/SpellingChoices.hpp"
#include "engine/text/WordText.hpp"

namespace {

using e2e::DumpNode;
using e2e::GameSession;
using e2e::findNode;

constexpr const char* kForeign = "stats:85,70\r\navg:77\r\ndate:20260315\r\n";

// Picture name -> English word in capitals, from the shipped word file.
std::map<std::string, std::string> englishWords() {
    auto words = e2e::shippedWords("EN");
    for (auto& [picture, word] : words) word = tavlora::SpellingChoices::Capitals(engine::WordText::ToNfc(word));
    return words;
}

class ReviewE2e : public ::testing::Test {
protected:
    GameSession game{{"--script", "-", "--device-lang", "en", "--os-locale", "en", "--seed", "23"},
                     [](const std::filesystem::path& data) { std::ofstream(data / "ENreview.stat", std::ios::binary) << kForeign; }};
    const std::map<std::string, std::string> words = englishWords();

    // From the menu to the language selection of the spelling mode (centred at start).
    void toLanguageSelection() {
        ASSERT_TRUE(game.ok("until-screen MenuScreen 10000"));
        game.ok("wait 300");
        game.ok("tap-at 540 960");
        ASSERT_TRUE(game.ok("until-screen LanguageSelectScreen 5000"));
        game.ok("wait 500");
    }
    // The text of English level 1's badge; "" when it is hidden.
    std::string badge() {
        auto t = game.dump();
        const int b = findNode(t, "badge_EN_1");
        if (b < 0 || !t[static_cast<std::size_t>(b)].visible) return "";
        const int count = findNode(t, "count", b);
        return count < 0 ? "?" : t[static_cast<std::size_t>(count)].text;
    }
    void startEnglishEasy() {
        auto t = game.dump();
        const int b = findNode(t, "easy");   // the first row is English
        ASSERT_GE(b, 0);
        game.tapAt(t[static_cast<std::size_t>(b)]);
        ASSERT_TRUE(game.ok("until-screen SpellingGameScreen 5000"));
        game.ok("wait 300");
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
                auto t = game.dump();
                const int screen = findNode(t, "SpellingGameScreen");
                const int counter = findNode(t, "rounddisplay");
                if (screen < 0 || counter < 0 || t[static_cast<std::size_t>(counter)].text != std::to_string(q + 1) + "/20") {
                    game.ok("wait 50");
                    continue;
                }
                picture.clear();
                buttons.clear();
                for (std::size_t i = 0; i < t.size(); ++i) {
                    if (t[i].parent != screen || t[i].name.size() != 1) continue;
                    const int word = findNode(t, "word", static_cast<int>(i));
                    if (word >= 0) {
                        buttons.push_back(t[i]);
                        buttons.back().text = t[static_cast<std::size_t>(word)].text;
                    } else {
                        for (std::size_t k = 0; k < t.size(); ++k)
                            if (t[k].parent == static_cast<int>(i) && words.contains(t[k].name)) picture = t[k].name;
                    }
                }
                if (picture.empty() || buttons.size() != 4) {
                    game.ok("wait 50");
                    continue;
                }
                for (int b = 0; b < 4; ++b)
                    if (buttons[static_cast<std::size_t>(b)].text == words.at(picture)) right = b;
                if (right < 0) game.ok("wait 50");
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
            game.tapAt(buttons[static_cast<std::size_t>(pick)]);
            game.ok("wait 2400");
        }
        ASSERT_TRUE(game.ok("until-screen GameOverScreen 10000"));
        game.ok("wait 2500");
        game.ok("tap button_back");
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
    game.ok("tap overlay");   // the help of a first game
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
    game.ok("quit");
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
