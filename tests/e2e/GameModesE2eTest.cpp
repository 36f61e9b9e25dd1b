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

#include "../support/GameSession.hpp"
#include "../support/ShippedWords.hpp"
#include "../support/ScriptRun.hpp"
#include "engine/text/WordText.hpp"
#include "game/screens/spellingscreen/SpellingChoices.hpp"

namespace {

using e2e::DumpNode;
using e2e::GameSession;
using e2e::childrenOf;
using e2e::findNode;

// Picture name -> word in capitals, for one learning language, from the shipped word file.
std::map<std::string, std::string> wordsByPicture(const std::string& lang) {
    auto words = e2e::shippedWords(lang);
    for (auto& [picture, word] : words) word = tavlora::SpellingChoices::Capitals(engine::WordText::ToNfc(word));
    return words;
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
    testsupport::TempDir speech{"e2e-speech"};
    GameSession game{{"--script", "-", "--device-lang", "en", "--os-locale", "en", "--speech-log",
                      (speech.path / "speech.log").string()}};
};

// What one question shows: the answer buttons (screen's children "0" to "3") and the right one.
struct Question {
    std::vector<DumpNode> tree;
    std::vector<int> buttons;   // indices into tree, in button order
    int right = -1;             // 0 to 3
    std::string word;           // the word asked, in capitals
};

TEST_P(GameModeE2e, AWholeGameFromTheMenuEndsWithItsPercentageRecorded) {
    const Case c = GetParam();
    const auto words = wordsByPicture(c.lang);
    ASSERT_TRUE(game.ok("until-screen MenuScreen 10000"));
    game.ok("wait 100");
    if (c.mode.swipe) {
        game.ok("drag 800 1000 300 1000 300");
        game.ok("wait 1500");
    }
    {
        auto t = game.dump();
        const int b = findNode(t, c.mode.id);
        ASSERT_GE(b, 0);
        ASSERT_NEAR(t[static_cast<std::size_t>(b)].cx(), 540, 5) << "the mode is not centred";
        game.tapAt(t[static_cast<std::size_t>(b)]);
    }
    ASSERT_TRUE(game.ok("until-screen LanguageSelectScreen 5000"));
    game.ok("wait 500");
    {
        // The level buttons sit in the row of their language's flag.
        auto t = game.dump();
        const int flag = findNode(t, std::string("flag_") + c.lang);
        ASSERT_GE(flag, 0);
        int easy = -1;
        for (std::size_t i = 0; i < t.size(); ++i)
            if (t[i].name == "easy" && std::abs(t[i].cy() - t[static_cast<std::size_t>(flag)].cy()) < 30) easy = static_cast<int>(i);
        ASSERT_GE(easy, 0);
        game.tapAt(t[static_cast<std::size_t>(easy)]);
    }
    ASSERT_TRUE(game.ok(std::string("until-screen ") + c.mode.screen + " 5000"));
    // A player's next tap comes after a double tap's time: one within it near the level's button
    // would be taken as the second half of a double tap.
    game.ok("wait 300");
    game.ok("tap overlay");   // the help of a first game

    // Which questions to get right: a different pattern per language, never all or none.
    const int langIndex = static_cast<int>(std::string("NLENDEDAFRESSV").find(c.lang)) / 2;
    int right = 0;
    std::vector<std::string> questions;   // each question's word, in the capitals of the word lists above
    for (int q = 0; q < 20; ++q) {
        SCOPED_TRACE("question " + std::to_string(q + 1));
        // Wait until the question's pictures are shown.
        Question shown;
        for (int attempt = 0; attempt < 200 && shown.right < 0; ++attempt) {
            auto t = game.dump();
            const int screen = findNode(t, c.mode.screen);
            const int counter = findNode(t, "rounddisplay");
            if (screen < 0 || counter < 0 || t[static_cast<std::size_t>(counter)].text != std::to_string(q + 1) + "/20") {
                game.ok("wait 50");
                continue;
            }
            std::vector<int> buttons;
            std::string picture;   // spelling: the picture in the frame
            for (int i : childrenOf(t, screen)) {
                const auto& n = t[static_cast<std::size_t>(i)];
                if (n.name.size() != 1 || n.name[0] < '0' || n.name[0] > '3') continue;
                bool wordButton = false;
                std::string inside;
                for (int k : childrenOf(t, i)) {
                    const auto& child = t[static_cast<std::size_t>(k)];
                    if (child.name == "word") wordButton = true;
                    else if (!isFrameLook(child.name)) inside = child.name;
                }
                if (c.mode.swipe || wordButton) buttons.push_back(i);
                else picture = inside;
                if (c.mode.swipe && !inside.empty()) t[static_cast<std::size_t>(i)].text = words.at(inside);
                if (wordButton)
                    for (int k : childrenOf(t, i))
                        if (t[static_cast<std::size_t>(k)].name == "word") t[static_cast<std::size_t>(i)].text = t[static_cast<std::size_t>(k)].text;
            }
            ASSERT_EQ(buttons.size(), 4u);
            std::string asked;
            if (c.mode.swipe) {
                const int wd = findNode(t, "worddisplay");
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
                game.ok("wait 50");
                continue;
            }
            ASSERT_EQ(matches, 1) << asked;
            shown.tree = t;
            shown.buttons = buttons;
            shown.word = asked;
        }
        ASSERT_GE(shown.right, 0) << "the question never showed";
        questions.push_back(shown.word);
        const bool answerRight = (q + langIndex) % 3 != 0;
        right += answerRight;
        const int pick = answerRight ? shown.right : (shown.right + 1) % 4;
        game.tapAt(shown.tree[static_cast<std::size_t>(shown.buttons[static_cast<std::size_t>(pick)])]);
        game.ok("wait 500");
        // During the feedback a tap on another button changes nothing.
        game.tapAt(shown.tree[static_cast<std::size_t>(shown.buttons[static_cast<std::size_t>((pick + 2) % 4)])]);
        game.ok("wait 1800");
    }
    const int percent = right * 5;
    ASSERT_TRUE(game.ok("until-screen GameOverScreen 10000"));
    game.ok("wait 2500");
    auto t = game.dump();
    const int label = findNode(t, "percenttext");
    ASSERT_GE(label, 0);
    EXPECT_EQ(t[static_cast<std::size_t>(label)].text, std::to_string(percent) + "%");
    game.ok("quit");
    EXPECT_EQ(game.finish(), 0);
    const std::string today = e2e::readFile(game.dir() / "data" / (std::string(c.lang) + "today.stat"));
    EXPECT_NE(today.find("stats:" + std::to_string(percent) + "\r\n"), std::string::npos) << today;

    // Every question's word was spoken in the learning language, as the word file writes it:
    // multipicture as the question appeared and as its feedback began, spelling at the feedback.
    const std::string tag = std::map<std::string, std::string>{{"NL", "nl-NL"}, {"EN", "en-GB"}, {"DE", "de-DE"},
                                                               {"DA", "da-DK"}, {"FR", "fr-FR"}, {"ES", "es-ES"},
                                                               {"SV", "sv-SE"}}.at(c.lang);
    std::vector<std::string> expected, heard;
    for (const auto& w : questions)
        for (int times = c.mode.swipe ? 2 : 1; times > 0; --times) expected.push_back(tag + "\t" + w);
    bool asWritten = false;   // some word is not all capitals in the log
    std::stringstream log(e2e::readFile(speech.path / "speech.log"));
    for (std::string line; std::getline(log, line);) {
        const auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string word = line.substr(tab + 1);
        const std::string capitals = tavlora::SpellingChoices::Capitals(engine::WordText::ToNfc(word));
        asWritten |= capitals != word;
        heard.push_back(line.substr(0, tab) + "\t" + capitals);
    }
    EXPECT_EQ(heard, expected);
    EXPECT_TRUE(asWritten) << "the words were spoken in capitals";
    e2e::keepSpeechLogIfAsked(speech.path / "speech.log", std::string(c.mode.swipe ? "multipicture-" : "spelling-") + c.lang + ".log");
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
