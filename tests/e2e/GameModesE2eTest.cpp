// End-to-end: a whole multipicture game and a whole spelling game in each learning language,
// played from the menu through the real binary. The test reads the question from `dump` (the word
// and the pictures' names, or the picture and the button texts), looks the right answer up in the
// word file, answers some questions right and some wrong, taps again during every feedback (which
// must change nothing), and finds the expected percentage on the game-over screen and in the
// language's today file.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../support/GameProcess.hpp"
#include "engine/text/WordText.hpp"
#include "game/screens/spellingscreen/SpellingChoices.hpp"

namespace {

using e2e::DumpNode;
using e2e::GameProcess;

// Picture name -> word, for one learning language, from the shipped word file.
std::map<std::string, std::string> wordsByPicture(const std::string& lang) {
    const std::string text = e2e::readFile(std::filesystem::path(TAVLORA_SOURCE_DIR) / "assets/database/database_complete.csv");
    std::vector<std::vector<std::string>> rows;
    std::size_t pos = 0;
    while (true) {
        const auto end = text.find("\r\n", pos);
        if (end == std::string::npos) break;
        std::vector<std::string> cells;
        std::stringstream line(text.substr(pos, end - pos));
        for (std::string cell; std::getline(line, cell, ';');) cells.push_back(cell);
        rows.push_back(cells);
        pos = end + 2;
    }
    std::size_t pic = 0, word = 0;
    for (std::size_t i = 0; i < rows.at(0).size(); ++i) {
        if (rows[0][i] == "Picture") pic = i;
        if (rows[0][i] == "Word_" + lang) word = i;
    }
    std::map<std::string, std::string> out;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        std::string name = rows[r][pic];
        if (auto ai = name.find(".ai"); ai != std::string::npos) name.erase(ai, 3);
        out[name] = tavlora::SpellingChoices::Capitals(engine::WordText::ToNfc(rows[r].at(word)));
    }
    return out;
}

bool isFrameLook(const std::string& name) {
    return name == "neutralframe" || name == "goodframe" || name == "wrongframe" || name == "rightmark" ||
           name == "wrongmark";
}

struct Mode {
    const char* id;        // as the menu names its carousel button
    const char* screen;    // the game screen's class
    bool swipe;            // multipicture sits right of the centred mode
};

struct Case {
    Mode mode;
    const char* lang;
};

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.mode.swipe ? "MultiPicture" : "Spelling") + "_" + info.param.lang;
}

class GameModeE2e : public ::testing::TestWithParam<Case> {
protected:
    GameProcess game{{"--script", "-", "--device-lang", "en", "--os-locale", "en"}};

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
    static std::vector<int> children(const std::vector<DumpNode>& t, int parent) {
        std::vector<int> out;
        for (std::size_t i = 0; i < t.size(); ++i)
            if (t[i].parent == parent) out.push_back(static_cast<int>(i));
        return out;
    }
    void tapAt(const DumpNode& n) { ok("tap-at " + std::to_string(n.cx()) + " " + std::to_string(n.cy())); }
};

// What one question shows: the answer buttons (screen's children "0" to "3") and the right one.
struct Question {
    std::vector<DumpNode> tree;
    std::vector<int> buttons;   // indices into tree, in button order
    int right = -1;             // 0 to 3
};

TEST_P(GameModeE2e, AWholeGameFromTheMenuEndsWithItsPercentageRecorded) {
    const Case c = GetParam();
    const auto words = wordsByPicture(c.lang);
    ASSERT_TRUE(ok("until-screen MenuScreen 10000"));
    ok("wait 100");
    if (c.mode.swipe) {
        ok("drag 800 1000 300 1000 300");
        ok("wait 1500");
    }
    {
        auto t = dump();
        const int b = find(t, c.mode.id);
        ASSERT_GE(b, 0);
        ASSERT_NEAR(t[static_cast<std::size_t>(b)].cx(), 540, 5) << "the mode is not centred";
        tapAt(t[static_cast<std::size_t>(b)]);
    }
    ASSERT_TRUE(ok("until-screen LanguageSelectScreen 5000"));
    ok("wait 500");
    {
        // The level buttons sit in the row of their language's flag.
        auto t = dump();
        const int flag = find(t, std::string("flag_") + c.lang);
        ASSERT_GE(flag, 0);
        int easy = -1;
        for (std::size_t i = 0; i < t.size(); ++i)
            if (t[i].name == "easy" && std::abs(t[i].cy() - t[static_cast<std::size_t>(flag)].cy()) < 30) easy = static_cast<int>(i);
        ASSERT_GE(easy, 0);
        tapAt(t[static_cast<std::size_t>(easy)]);
    }
    ASSERT_TRUE(ok(std::string("until-screen ") + c.mode.screen + " 5000"));
    // A player's next tap comes after a double tap's time: one within it near the level's button
    // would be taken as the second half of a double tap.
    ok("wait 300");
    ok("tap overlay");   // the help of a first game

    // Which questions to get right: a different pattern per language, never all or none.
    const int langIndex = static_cast<int>(std::string("NLENDEDAFRESSV").find(c.lang)) / 2;
    int right = 0;
    for (int q = 0; q < 20; ++q) {
        SCOPED_TRACE("question " + std::to_string(q + 1));
        // Wait until the question's pictures are shown.
        Question shown;
        for (int attempt = 0; attempt < 200 && shown.right < 0; ++attempt) {
            auto t = dump();
            const int screen = find(t, c.mode.screen);
            const int counter = find(t, "rounddisplay");
            if (screen < 0 || counter < 0 || t[static_cast<std::size_t>(counter)].text != std::to_string(q + 1) + "/20") {
                ok("wait 50");
                continue;
            }
            std::vector<int> buttons;
            std::string picture;   // spelling: the picture in the frame
            for (int i : children(t, screen)) {
                const auto& n = t[static_cast<std::size_t>(i)];
                if (n.name.size() != 1 || n.name[0] < '0' || n.name[0] > '3') continue;
                bool wordButton = false;
                std::string inside;
                for (int k : children(t, i)) {
                    const auto& child = t[static_cast<std::size_t>(k)];
                    if (child.name == "word") wordButton = true;
                    else if (!isFrameLook(child.name)) inside = child.name;
                }
                if (c.mode.swipe || wordButton) buttons.push_back(i);
                else picture = inside;
                if (c.mode.swipe && !inside.empty()) t[static_cast<std::size_t>(i)].text = words.at(inside);
                if (wordButton)
                    for (int k : children(t, i))
                        if (t[static_cast<std::size_t>(k)].name == "word") t[static_cast<std::size_t>(i)].text = t[static_cast<std::size_t>(k)].text;
            }
            ASSERT_EQ(buttons.size(), 4u);
            std::string asked;
            if (c.mode.swipe) {
                const int wd = find(t, "worddisplay");
                ASSERT_GE(wd, 0);
                asked = t[static_cast<std::size_t>(wd)].text;
            } else if (!picture.empty()) {
                asked = words.at(picture);
            }
            int matches = 0;
            for (int b = 0; b < 4; ++b)
                if (!asked.empty() && t[static_cast<std::size_t>(buttons[static_cast<std::size_t>(b)])].text == asked) {
                    shown.right = b;
                    ++matches;
                }
            if (shown.right < 0) {
                ok("wait 50");
                continue;
            }
            ASSERT_EQ(matches, 1) << asked;
            shown.tree = t;
            shown.buttons = buttons;
        }
        ASSERT_GE(shown.right, 0) << "the question never showed";
        const bool answerRight = (q + langIndex) % 3 != 0;
        right += answerRight;
        const int pick = answerRight ? shown.right : (shown.right + 1) % 4;
        tapAt(shown.tree[static_cast<std::size_t>(shown.buttons[static_cast<std::size_t>(pick)])]);
        ok("wait 500");
        // During the feedback a tap on another button changes nothing.
        tapAt(shown.tree[static_cast<std::size_t>(shown.buttons[static_cast<std::size_t>((pick + 2) % 4)])]);
        ok("wait 1800");
    }
    const int percent = right * 5;
    ASSERT_TRUE(ok("until-screen GameOverScreen 10000"));
    ok("wait 2500");
    auto t = dump();
    const int label = find(t, "percenttext");
    ASSERT_GE(label, 0);
    EXPECT_EQ(t[static_cast<std::size_t>(label)].text, std::to_string(percent) + "%");
    ok("quit");
    EXPECT_EQ(game.finish(), 0);
    const std::string today = e2e::readFile(game.dir() / "data" / (std::string(c.lang) + "today.stat"));
    EXPECT_NE(today.find("stats:" + std::to_string(percent) + "\r\n"), std::string::npos) << today;
}

const Mode kMultiPicture{"gamemode multipicture", "MultiPictureGameScreen", true};
const Mode kSpelling{"gamemode spelling", "SpellingGameScreen", false};

INSTANTIATE_TEST_SUITE_P(MultiPicture, GameModeE2e,
                         ::testing::Values(Case{kMultiPicture, "NL"}, Case{kMultiPicture, "EN"}, Case{kMultiPicture, "DE"},
                                           Case{kMultiPicture, "DA"}, Case{kMultiPicture, "FR"},
                                           Case{kMultiPicture, "ES"}, Case{kMultiPicture, "SV"}),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Spelling, GameModeE2e,
                         ::testing::Values(Case{kSpelling, "NL"}, Case{kSpelling, "EN"}, Case{kSpelling, "DE"},
                                           Case{kSpelling, "DA"}, Case{kSpelling, "FR"}, Case{kSpelling, "ES"},
                                           Case{kSpelling, "SV"}),
                         caseName);

}  // namespace
