// The multipicture screen on the shared game cycle: the word over four pictures in reading order,
// right and wrong feedback, one decision per question, the keys 1 to 4, the result of a game.
#include <gtest/gtest.h>

#include <algorithm>

#include "../../../support/GameScreenWorld.hpp"
#include "engine/anim/Tweener.hpp"
#include "framework/utils/Dimensions.hpp"
#include "engine/core/Random.hpp"
#include "game/data/stats/StatsCalendar.hpp"
#include "game/screens/multipicture/MultiPictureGameScreen.hpp"
#include "game/screens/spellingscreen/SpellingChoices.hpp"

using namespace tavlora;

namespace {

using World = gamescreentest::GameScreenWorld<MultiPictureGameScreen>;

// The button that shows the current question's right picture, found by what the buttons hold.
int buttonShowingTheWord(const MultiPictureGameScreen& s) {
    int found = -1;
    for (int i = 0; i < 4; ++i)
        if (s.spritebuttons->button(i)->getChildByName(s.pictureSet->record.image)) {
            EXPECT_EQ(found, -1) << "the right picture in two buttons";
            found = i;
        }
    return found;
}

int visibleWrongFrames(const MultiPictureGameScreen& s, int* which = nullptr) {
    return gamescreentest::visibleWrongFrames(*s.spritebuttons, which);
}

}  // namespace

TEST(MultiPictureGameScreen, TheWordInCapitalsOverItsFourPicturesInReadingOrder) {
    World w;
    auto& s = *w.screen;
    ASSERT_TRUE(w.shown());
    const auto& q = *s.pictureSet;
    ASSERT_EQ(q.images.size(), 4u);
    // "aeroplane" is shown as "AEROPLANE": the word of the question's record, in capitals.
    std::string upper = *q.record.GetWord("EN");
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(s.worddisplay->text(), upper);
    EXPECT_EQ(buttonShowingTheWord(s), q.correctbutton);

    const engine::Rect word = s.worddisplay->boundsIn(nullptr);
    engine::Rect b[4];
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Picture i of the question in button i, inside its frame.
        auto pic = s.spritebuttons->button(i)->getChildByName(q.images[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(pic);
        b[i] = s.spritebuttons->button(i)->boundsIn(nullptr);
        const engine::Rect p = pic->boundsIn(nullptr);
        EXPECT_GE(p.x, b[i].x);
        EXPECT_GE(p.y, b[i].y);
        EXPECT_LE(p.x + p.w, b[i].x + b[i].w);
        EXPECT_LE(p.y + p.h, b[i].y + b[i].h);
        EXPECT_GE(b[i].y, word.y + word.h);   // under the word
    }
    // 0 top left, 1 top right, 2 bottom left, 3 bottom right.
    EXPECT_EQ(b[0].y, b[1].y);
    EXPECT_EQ(b[2].y, b[3].y);
    EXPECT_EQ(b[0].x, b[2].x);
    EXPECT_EQ(b[1].x, b[3].x);
    EXPECT_GT(b[1].x, b[0].x + b[0].w);
    EXPECT_GT(b[2].y, b[0].y + b[0].h);
}

// One whole game: taps and keys, right and wrong, with taps during every feedback that must not
// count; 14 right answers give 70 percent and the result line 14 / 6.
TEST(MultiPictureGameScreen, AGameOfRightAndWrongAnswersWithTapsDuringTheFeedback) {
    World w;
    auto& s = *w.screen;
    int right = 0;
    for (int q = 0; q < 20; ++q) {
        SCOPED_TRACE(q);
        ASSERT_TRUE(w.shown());
        const int correct = buttonShowingTheWord(s);
        ASSERT_EQ(correct, s.pictureSet->correctbutton);
        const bool answerRight = q % 10 < 7;   // 14 of 20
        const int pick = answerRight ? correct : (correct + 1 + q % 3) % 4;
        if (q == 3) {
            // Keys do what a tap would: nothing while the quit overlay covers the buttons.
            w.env.tap(*s.menubutton);
            ASSERT_TRUE(s.backoverlay->GetOverlay()->visible());
            w.env.rt->stage().keyDown(std::to_string(correct + 1));
            EXPECT_EQ(s.currentword, q);
            w.env.tap(*s.backoverlay->noButton());
            ASSERT_FALSE(s.backoverlay->GetOverlay()->visible());
        }
        // Even questions by tap, odd ones by the key of the button's place in reading order.
        if (q % 2 == 0) {
            w.env.tap(*s.spritebuttons->button(pick));
        } else {
            w.env.rt->stage().keyDown(std::to_string(pick + 1));
        }
        right += answerRight;
        ASSERT_EQ(s.currentword, q + 1);
        ASSERT_EQ(s.correctCount, right);

        auto good = s.spritebuttons->goodframe(correct);
        EXPECT_TRUE(good->visible());
        int wrongAt = 0;
        // After a wrong answer every button but the right one shows its wrong frame.
        EXPECT_EQ(visibleWrongFrames(s, &wrongAt), answerRight ? 0 : 3);
        if (!answerRight) {
            EXPECT_EQ(wrongAt, 0xF & ~(1 << correct));
        }

        w.env.advance(250);
        // A tap on another picture, or on the same one, during the feedback changes nothing.
        w.env.tap(*s.spritebuttons->button((pick + 2) % 4));
        w.env.rt->stage().keyDown(std::to_string(correct + 1));
        w.env.tap(*s.spritebuttons->button(pick));
        EXPECT_EQ(s.currentword, q + 1);
        EXPECT_EQ(s.correctCount, right);
        EXPECT_EQ(visibleWrongFrames(s), answerRight ? 0 : 3);
        w.env.advance(250);
        // Lit steadily after a right answer; blinking after a wrong one.
        if (answerRight) {
            EXPECT_DOUBLE_EQ(good->alpha(), 1);
        } else {
            EXPECT_LT(good->alpha(), 0.01);
        }
        w.feedback();
        if (q < 19) {
            ASSERT_TRUE(w.shown());
            EXPECT_EQ(visibleWrongFrames(s), 0);
            EXPECT_FALSE(good->visible() && s.pictureSet->correctbutton != correct);
        }
    }
    EXPECT_EQ(w.bus, std::vector<std::string>{TavloraGameEvents::GOTO_GAMEOVER});
    ASSERT_TRUE(s.lastResult);
    EXPECT_EQ(s.lastResult->percent, 70);
    EXPECT_EQ(s.lastResult->line, "14 / 6");
}

TEST(MultiPictureGameScreen, OverManyQuestionsTheRightPictureLandsOnEachButtonAboutEquallyOften) {
    World w;
    auto& s = *w.screen;
    std::array<int, 4> at{};
    gamescreentest::playGames(
        w, gamescreentest::FAIRNESS_GAMES, [&] { ++at[static_cast<std::size_t>(buttonShowingTheWord(s))]; },
        [&] { w.env.tap(*s.spritebuttons->button(0)); });
    EXPECT_LT(gamescreentest::chiSquareOfFourButtons(at), gamescreentest::FAIR_DRAW_BOUND)
        << at[0] << " " << at[1] << " " << at[2] << " " << at[3];
}

// The longest word of each language stays whole inside the visible part of the screen (shrunk
// where it must be), and the feedback after a wrong answer, on phones and a tablet.
TEST(MultiPictureGameScreen, TheLongestWordsFitTheVisibleWidthOnEveryScreen) {
    gamescreentest::withTheLongestWords<MultiPictureGameScreen>(
        "multipicture", [](MultiPictureGameScreen& s, int i) { return s.spritebuttons->button(i); },
        [](MultiPictureGameScreen& s) { return s.pictureSet->correctbutton; },
        [](MultiPictureGameScreen& s, const WordDbRecord& rec, const std::string& lang) {
            const auto& field = *s.worddisplay;
            EXPECT_EQ(field.text(), SpellingChoices::Capitals(*rec.GetWord(lang)));
            // Centred on the canvas, so its drawn width sits symmetrically about the middle.
            const double half = field.textWidth() / 2;
            EXPECT_GE(540 - half, Dimensions::LEFT + MultiPictureGameScreen::WORD_MARGIN - 1);
            EXPECT_LE(540 + half, Dimensions::RIGHT - MultiPictureGameScreen::WORD_MARGIN + 1);
            EXPECT_EQ(field.numLines(), 1);
        });
}

TEST(MultiPictureScreen, RepeatMistakesDrawsDueWordsAndMarksTheAnswerAndOffItDrawsAndKeepsNothing) {
    const std::vector<std::string> words = {"apple", "banana", "ant"};
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        gamescreentest::GameScreenWorld<tavlora::MultiPictureGameScreen> w;
        auto& s = *w.screen;
        // Each word due today on the world's device.
        const std::string due = std::to_string(tavlora::StatsCalendar::dateInt(tavlora::StatsCalendar::today()));
        std::string file;
        for (const auto& p : words) file += "1/" + p + ":1," + due + "\r\n";
        auto& storage = engine::Storage::global();
        const auto gameOf = [&] {
            std::vector<std::string> v;
            for (const auto& q : s.gameWordSet.pictureSets) v.push_back(q.record.image);
            return v;
        };
        storage.writePrivate("SaveState.dat", std::string("reviewOn:") + (on ? "1" : "0") + "\r\n");
        storage.writePrivate("ENreview.stat", file);
        s.review = std::make_shared<tavlora::ReviewBook>(s.db);
        engine::Random::global().seed(23);
        s.NewGame();
        const auto game = gameOf();
        engine::Random::global().seed(23);
        const auto plain = s.db->CreateMultiPictureGameWordSet(20, 4, "1");
        std::vector<std::string> plainGame;
        for (const auto& q : plain.pictureSets) plainGame.push_back(q.record.image);
        for (const auto& p : words) {
            const bool inPlain = std::find(plainGame.begin(), plainGame.end(), p) != plainGame.end();
            EXPECT_EQ(std::find(game.begin(), game.end(), p) != game.end(), on || inPlain) << p;
        }
        if (!on) {
            EXPECT_EQ(game, plainGame);
        }

        // A wrong tap: a check on the right picture, a cross on the tapped one only; the word is
        // recorded only with the switch on, and written when the screen is left.
        ASSERT_TRUE(w.shown());
        const int right = s.pictureSet->correctbutton, tapped = (right + 1) % 4;
        const std::string asked = s.pictureSet->record.image;
        s.onPictureClick(tapped);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(s.spritebuttons->rightmark(i)->visible(), i == right) << i;
            EXPECT_EQ(s.spritebuttons->wrongmark(i)->visible(), i == tapped) << i;
        }
        EXPECT_EQ(s.review->deck("EN").Entry("1", asked).has_value(), on);
        w.feedback();
        ASSERT_TRUE(w.shown());
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(s.spritebuttons->rightmark(i)->visible() || s.spritebuttons->wrongmark(i)->visible());
        s.deactivate();
        const std::string stored = storage.readPrivate("ENreview.stat").value_or("");
        EXPECT_EQ(stored.find("1/" + asked + ":1,") != std::string::npos, on) << stored;
        if (!on) {
            EXPECT_EQ(stored, file);
        }
    }
}
