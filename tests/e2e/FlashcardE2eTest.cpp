// End-to-end: whole flashcard games through the real binary, started from the menu. The test
// drives the headless driver line by line (--script -): it reads each question's picture from
// `dump`, looks its English word up in the shipped word file, and plays what it means to play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <sstream>

#include "../support/GameSession.hpp"
#include "../support/ScriptRun.hpp"
#include "../support/ShippedWords.hpp"

namespace {

namespace fs = std::filesystem;

// The key the desktop keyboard sends for one character of a word.
std::string keyFor(const std::string& ch) {
    if (ch == " ") return "Space";
    if (ch.size() == 1 && std::isalpha(static_cast<unsigned char>(ch[0])))
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(ch[0]))));
    return ch;
}

std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}

struct Question {
    std::string picture;
    std::map<std::string, std::pair<int, int>> firstRackTile;   // letter -> centre of its first rack tile
    std::pair<int, int> firstCell{0, 0};
};

// The question on screen, read from the display tree: the picture in the frame (node "0"), the
// first answer cell, and the first rack tile of each letter.
Question readQuestion(e2e::GameSession& game) {
    Question q;
    const auto t = game.dump();
    const auto centre = [](const e2e::DumpNode& n) { return std::pair<int, int>(static_cast<int>(n.cx()), static_cast<int>(n.cy())); };
    const int frame = [&] {
        for (std::size_t i = 0; i < t.size(); ++i)
            if (t[i].name == "0" && t[i].cls == "Node") return static_cast<int>(i);
        return -1;
    }();
    for (int i : e2e::childrenOf(t, frame))
        if (t[static_cast<std::size_t>(i)].cls == "Node") q.picture = t[static_cast<std::size_t>(i)].name;
    for (const auto& n : t) {
        if (n.name == "drop0" && n.cls == "LetterCell") q.firstCell = centre(n);
        if (n.name != "letter" || n.text.empty() || q.firstRackTile.count(n.text)) continue;
        int cell = n.parent;   // the letter's cell: the nearest LetterCell above it
        while (cell >= 0 && t[static_cast<std::size_t>(cell)].cls != "LetterCell") cell = t[static_cast<std::size_t>(cell)].parent;
        if (cell >= 0 && t[static_cast<std::size_t>(cell)].name.rfind("slot", 0) == 0) q.firstRackTile[n.text] = centre(n);
    }
    return q;
}

void startFlashcardGameFromTheMenu(e2e::GameSession& d) {
    ASSERT_TRUE(d.ok("until-screen MenuScreen 10000"));
    ASSERT_TRUE(d.ok("wait 100"));
    // The flashcard mode is left of the middle of the carousel: swipe it in and tap it.
    ASSERT_TRUE(d.ok("drag 200 900 900 900 300"));
    ASSERT_TRUE(d.ok("wait 1000"));
    ASSERT_TRUE(d.ok("tap-at 540 900"));
    ASSERT_TRUE(d.ok("until-screen LanguageSelectScreen 5000"));
    ASSERT_TRUE(d.ok("wait 500"));
    // English, easy: the first row of the level buttons.
    ASSERT_TRUE(d.ok("tap-at 352 270"));
    ASSERT_TRUE(d.ok("until-screen FlashcardGameScreen 5000"));
    ASSERT_TRUE(d.ok("wait 300"));
    ASSERT_TRUE(d.ok("tap-at 540 960"));   // the help, tapped away
}

void typeWord(e2e::GameSession& d, const std::vector<std::string>& chars, std::size_t from) {
    for (std::size_t i = from; i < chars.size(); ++i) ASSERT_TRUE(d.ok("key " + keyFor(chars[i])));
}

}  // namespace

TEST(FlashcardE2e, AWholeEnglishLevelOneGameFromTheMenuIsRecordedWithThePercentageItsMovesEarned) {
    testsupport::TempDir speech{"e2e-speech"};
    const auto words = e2e::shippedWords("EN", "1");
    int scored = 0, total = 0;
    std::string spoken;   // what the speech log must hold: each word as the word file writes it
    e2e::GameSession d{{"--script", "-", "--device-lang", "en", "--os-locale", "en", "--seed", "7", "--speech-log",
                        (speech.path / "speech.log").string()}};
    {
        startFlashcardGameFromTheMenu(d);
        for (int q = 0; q < 20; ++q) {
            SCOPED_TRACE(q);
            ASSERT_TRUE(d.ok("expect-text " + std::to_string(q + 1) + "/20"));
            const Question question = readQuestion(d);
            ASSERT_TRUE(words.count(question.picture)) << question.picture;
            const std::string word = words.at(question.picture);
            if (q == 0) {
                // The speaker says the word before the player spells it.
                ASSERT_TRUE(d.ok("tap speakerbutton"));
                spoken += "en-GB\t" + word + "\n";
            }
            // Every decision says the right word as its feedback begins.
            spoken += "en-GB\t" + word + "\n";
            std::string lower;
            for (const auto& c : characters(word)) lower += c.size() == 1 ? std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(c[0])))) : c;
            const auto chars = characters(lower);
            const int n = static_cast<int>(chars.size());
            total += n;
            switch (q % 4) {
                case 0:   // spelled on the keyboard
                    typeWord(d, chars, 0);
                    scored += n;
                    break;
                case 1:   // one hint, then the rest
                    ASSERT_TRUE(d.ok("tap button_hint"));
                    typeWord(d, chars, 1);
                    scored += n - 1;
                    break;
                case 2:   // given up: submitted with the row empty
                    break;
                case 3:   // the first letter dragged into the row, the rest typed (a drag only once)
                    if (q == 3) {
                        ASSERT_TRUE(question.firstRackTile.count(chars[0]));
                        auto [x, y] = question.firstRackTile.at(chars[0]);
                        ASSERT_TRUE(d.ok("drag " + std::to_string(x) + " " + std::to_string(y) + " " +
                                         std::to_string(question.firstCell.first) + " " +
                                         std::to_string(question.firstCell.second) + " 200"));
                        typeWord(d, chars, 1);
                    } else {
                        typeWord(d, chars, 0);
                    }
                    scored += n;
                    break;
            }
            ASSERT_TRUE(d.ok("key Return"));
            ASSERT_TRUE(d.ok(q == 19 ? "until-screen GameOverScreen 5000" : "wait 2400"));
        }
        ASSERT_TRUE(d.ok("wait 500"));
    }
    d.ok("quit");
    ASSERT_EQ(d.finish(), 0);
    const int percent = 100 * scored / total;
    std::printf("flashcard game: %d of %d letters, %d %%\n", scored, total, percent);
    const std::string today = e2e::readFile(d.dir() / "data" / "ENtoday.stat");
    EXPECT_NE(today.find("stats:" + std::to_string(percent) + "\r\n"), std::string::npos) << today << " expected " << percent;
    EXPECT_NE(today.find("avg:" + std::to_string(percent) + "\r\n"), std::string::npos) << today;
    EXPECT_EQ(e2e::readFile(speech.path / "speech.log"), spoken);
    e2e::keepSpeechLogIfAsked(speech.path / "speech.log", "flashcards-EN.log");
}

TEST(FlashcardE2e, LeavingThroughTheQuitOverlayDuringTheLastFeedbackRecordsNothing) {
    e2e::GameSession d{{"--script", "-", "--device-lang", "en", "--os-locale", "en", "--seed", "11"}};
    {
        startFlashcardGameFromTheMenu(d);
        for (int q = 0; q < 19; ++q) {
            ASSERT_TRUE(d.ok("key Return"));
            ASSERT_TRUE(d.ok("wait 2400"));
        }
        ASSERT_TRUE(d.ok("expect-text 20/20"));
        ASSERT_TRUE(d.ok("key Return"));
        ASSERT_TRUE(d.ok("wait 1000"));
        ASSERT_TRUE(d.ok("tap menubutton"));
        ASSERT_TRUE(d.ok("wait 300"));
        // The quit question's "yes", the top-most node of that name while the overlay shows.
        ASSERT_TRUE(d.ok("tap menubutton"));
        ASSERT_TRUE(d.ok("until-screen MenuScreen 3000"));
        ASSERT_TRUE(d.ok("wait 3000"));
        ASSERT_TRUE(d.ok("expect-screen MenuScreen"));
    }
    d.ok("quit");
    ASSERT_EQ(d.finish(), 0);
    // The store keeps an empty day for the language; no result is in it.
    const std::string today = e2e::readFile(d.dir() / "data" / "ENtoday.stat");
    EXPECT_NE(today.find("stats:\r\n"), std::string::npos) << today;
    EXPECT_NE(today.find("avg:-1\r\n"), std::string::npos) << today;
}
