// The spelling screen on the shared game cycle: four spellings under the picture, blank until the
// question's picture is in, the right one where the draw put it, right and wrong feedback, one
// decision per question, the keys 1 to 4, and a misspelling equal to the word counting as right.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "../../../support/GameTestSupport.hpp"
#include "../../../support/GameScreenWorld.hpp"
#include "framework/utils/Dimensions.hpp"
#include "game/screens/spellingscreen/SpellingGameScreen.hpp"
#include "game/screens/spellingscreen/rules/WordHussler.hpp"
#include "game/screens/spellingscreen/rules/ruletypes/ReplaceWithRule.hpp"

using namespace tavlora;

namespace {

// The spelling screen, noting what its buttons show when a question's picture has just loaded.
class WatchedSpellingScreen : public SpellingGameScreen {
public:
    int shownQuestions = 0, blankBeforeShown = 0;

protected:
    void questionShown() override {
        ++shownQuestions;
        bool blank = true;
        for (const auto& t : wordtexts) blank = blank && t->text().empty();
        blankBeforeShown += blank;
        SpellingGameScreen::questionShown();
    }
};

using World = gamescreentest::GameScreenWorld<WatchedSpellingScreen>;

std::string capitals(const std::string& s) { return SpellingChoices::Capitals(s); }

int visibleWrongFrames(const SpellingGameScreen& s, int* which = nullptr) {
    return gamescreentest::visibleWrongFrames(*s.wordbuttons, which);
}

}  // namespace

// One whole German game: every question shows the right spelling once, in capitals, on the drawn
// button, and misspellings on the others; taps and keys, with taps during the feedback that must
// not count; 11 right answers give 55 percent and the result line 11 / 9.
TEST(SpellingGameScreen, AGameOfRightAndWrongAnswersWithTapsDuringTheFeedback) {
    World w(1080, 1920, {}, "DE", "2");
    auto& s = *w.screen;
    int right = 0;
    for (int q = 0; q < 20; ++q) {
        SCOPED_TRACE(q);
        ASSERT_TRUE(w.shown());
        const std::string word = capitals(*s.pictureSet->record.GetWord("DE"));
        const int correct = s.correctbutton;
        ASSERT_GE(correct, 0);
        ASSERT_LT(correct, 4);
        // The picture in its frame, the spellings on the buttons, the right one exactly once.
        EXPECT_TRUE(s.spritebutton->getChildByName(s.pictureSet->images[0]));
        int showingWord = 0;
        for (int i = 0; i < 4; ++i) {
            const auto& t = *s.wordtexts[static_cast<std::size_t>(i)];
            EXPECT_EQ(t.name, "word");
            EXPECT_EQ(t.parent(), s.wordbuttons->button(i).get());
            showingWord += t.text() == word;
        }
        EXPECT_EQ(s.wordtexts[static_cast<std::size_t>(correct)]->text(), word);
        EXPECT_EQ(showingWord, 1);

        const bool answerRight = q % 2 == 0 || q == 19;   // 11 of 20
        const int pick = answerRight ? correct : (correct + 1 + q % 3) % 4;
        if (q % 4 < 2) {
            w.env.tap(*s.wordbuttons->button(pick));
        } else {
            w.env.rt->stage().keyDown(std::to_string(pick + 1));
        }
        right += answerRight;
        ASSERT_EQ(s.currentword, q + 1);
        ASSERT_EQ(s.correctCount, right);
        int wrongAt = 0;
        EXPECT_EQ(visibleWrongFrames(s, &wrongAt), answerRight ? 0 : 3);
        if (!answerRight) {
            EXPECT_EQ(wrongAt, 0xF & ~(1 << correct));
        }
        auto good = s.wordbuttons->goodframe(correct);
        EXPECT_TRUE(good->visible());

        w.env.advance(250);
        w.env.tap(*s.wordbuttons->button((pick + 2) % 4));
        w.env.rt->stage().keyDown(std::to_string(correct + 1));
        w.env.tap(*s.spritebutton);   // the picture does nothing, ever
        EXPECT_EQ(s.currentword, q + 1);
        EXPECT_EQ(s.correctCount, right);
        w.env.advance(250);
        if (answerRight) {
            EXPECT_DOUBLE_EQ(good->alpha(), 1);
        } else {
            EXPECT_LT(good->alpha(), 0.01);
        }
        w.feedback();
    }
    // Every question's buttons were blank from its preparation until its picture had loaded.
    EXPECT_EQ(s.shownQuestions, 20);
    EXPECT_EQ(s.blankBeforeShown, 20);
    EXPECT_EQ(w.bus, std::vector<std::string>{TavloraGameEvents::GOTO_GAMEOVER});
    ASSERT_TRUE(s.lastResult);
    EXPECT_EQ(s.lastResult->percent, 55);
    EXPECT_EQ(s.lastResult->line, "11 / 9");
}

// Under a rule list whose one misspelling of "Fuß" comes out, in capitals, exactly as the word,
// the player sees the right spelling twice: either button is right. The other buttons are blank,
// and a blank button is wrong.
TEST(SpellingGameScreen, AButtonShowingExactlyTheRightSpellingIsRight) {
    std::string csv = "Picture;Difficulty_all;Word_DE;Picture_synonym\r\n";
    for (const auto& rec : gamescreentest::shippedDb()->GetRecords()) {
        if (rec.difficulty != "1") continue;
        csv += rec.image + ".ai;1;Fuß;\r\n";
    }
    auto db = std::make_shared<MultiPictureDbHandler>();
    {
        testsupport::ScopedDevice device;   // no runtime yet: the reader asks the device
        tavlora::testing::ConsoleCapture levelsAndLanguagesItLacks;
        db->LoadCSV(csv);
    }

    RuleList* german = WordHussler::RulesFor("DE");
    ASSERT_NE(german, nullptr);
    RuleList capitalSharpS;
    capitalSharpS.push_back(std::make_unique<ReplaceWithRule>(TextList{U"ß"}, TextList{U"ẞ"}));
    std::swap(*german, capitalSharpS);
    {
        World w(1080, 1920, db, "DE", "1");
        auto& s = *w.screen;
        for (int q = 0; q < 2; ++q) {
            SCOPED_TRACE(q);
            ASSERT_TRUE(w.shown());
            const int correct = s.correctbutton;
            // The generator's one misspelling goes to the first wrong button in button order.
            const int twin = correct == 0 ? 1 : 0;
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(s.wordtexts[static_cast<std::size_t>(i)]->text(), i == correct || i == twin ? "FUẞ" : "");
            int blank = 0;
            while (blank == correct || blank == twin) ++blank;
            const int pick = q == 0 ? twin : blank;
            w.env.tap(*s.wordbuttons->button(pick));
            EXPECT_EQ(s.correctCount, 1);
            EXPECT_EQ(visibleWrongFrames(s), q == 0 ? 0 : 3);
            // The lit button: the tapped twin after the right answer, the drawn one after the wrong.
            EXPECT_TRUE(s.wordbuttons->goodframe(q == 0 ? twin : correct)->visible());
            w.feedback();
        }
    }
    std::swap(*german, capitalSharpS);
}

TEST(SpellingGameScreen, OverManyQuestionsTheRightSpellingLandsOnEachButtonAboutEquallyOften) {
    World w(1080, 1920, {}, "EN", "1");
    auto& s = *w.screen;
    std::array<int, 4> at{};
    gamescreentest::playGames(
        w, gamescreentest::FAIRNESS_GAMES,
        [&] {
            const std::string word = capitals(*s.pictureSet->record.GetWord("EN"));
            for (int i = 0; i < 4; ++i)
                if (s.wordtexts[static_cast<std::size_t>(i)]->text() == word) ++at[static_cast<std::size_t>(i)];
        },
        [&] { w.env.tap(*s.wordbuttons->button(0)); });
    EXPECT_LT(gamescreentest::chiSquareOfFourButtons(at), gamescreentest::FAIR_DRAW_BOUND)
        << at[0] << " " << at[1] << " " << at[2] << " " << at[3];
}

// The longest word of each language and its misspellings stay whole inside their buttons (shrunk
// where they must be), and the feedback after a wrong answer, on phones and a tablet.
TEST(SpellingGameScreen, TheLongestWordsAndTheirMisspellingsFitTheirButtonsOnEveryScreen) {
    gamescreentest::withTheLongestWords<WatchedSpellingScreen>(
        "spelling", [](SpellingGameScreen& s, int i) { return s.wordbuttons->button(i); },
        [](SpellingGameScreen& s) { return s.correctbutton; },
        [](SpellingGameScreen& s, const WordDbRecord& rec, const std::string& lang) {
            EXPECT_EQ(s.wordtexts[static_cast<std::size_t>(s.correctbutton)]->text(), capitals(*rec.GetWord(lang)));
            for (int i = 0; i < 4; ++i) {
                const auto& t = *s.wordtexts[static_cast<std::size_t>(i)];
                const engine::Rect b = s.wordbuttons->button(i)->boundsIn(nullptr);
                // The text's drawn width, centred in the field, stays inside the button's padding.
                const engine::Rect f = t.boundsIn(nullptr);
                const double mid = f.x + f.w / 2, half = t.textWidth() / 2;
                EXPECT_GE(mid - half, b.x + SpellingGameScreen::WORD_PADDING - 1) << t.text();
                EXPECT_LE(mid + half, b.x + b.w - SpellingGameScreen::WORD_PADDING + 1) << t.text();
                EXPECT_EQ(t.numLines(), 1) << t.text();
                EXPECT_GE(f.y, b.y);
                EXPECT_LE(f.y + t.textHeight(), b.y + b.h + 1);
            }
        });
}
