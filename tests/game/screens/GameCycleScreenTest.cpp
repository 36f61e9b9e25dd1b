// The game cycle the three game screens share, run through a one-frame screen that answers when
// the test tells it to: 20 questions, pictures shown only once loaded, one decision per question,
// the feedback animation, the hand-over at the end, and leaving mid-game.
#include <gtest/gtest.h>

#include "../../support/GameScreenWorld.hpp"
#include "engine/anim/Tweener.hpp"
#include "game/events/TavloraGameEvents.hpp"
#include "game/screens/GameCycleScreen.hpp"

using namespace tavlora;

namespace {

// One picture frame; a right answer scores `points`, the result is right answers out of 20.
class OneFrameScreen : public GameCycleScreen {
public:
    engine::Node::Ptr pictureFrame;
    int prepared = 0, wrongShown = 0;
    std::vector<int> keyed;   // the answer buttons the keys pressed
    // Seen when the next question was prepared: the previous picture still in view, no decision open.
    bool previousInView = false, closedWhilePreparing = false;
    std::string screenName() const override { return "OneFrameScreen"; }

protected:
    // Under the spelling mode's name, for a help text that is there.
    std::string gameModeId() const override { return GameStatics::gamemode_spelling; }
    std::string pageViewName() const override { return "TestPlayer"; }
    void buildBelowMenuBar() override {
        pictureFrame = MakePictureFrame("0");
        addChild(pictureFrame);
    }
    void layoutContent(RelFrame& f) override { f.placeRelToXAndTarget(pictureFrame, Dimensions::CENTERX, menubar, 4, 0, 3, 0); }
    void onActivated() override {
        listenToAnswerKeys([this](int i) { keyed.push_back(i); });
    }
    void prepareQuestion() override {
        ++prepared;
        previousInView = oldPictureSet && pictureFrame->getChildByName(oldPictureSet->images[0]);
        closedWhilePreparing = waitingforclick;
    }
    std::vector<engine::Node::Ptr> pictureFrames() const override { return {pictureFrame}; }
    void onWrongAnswer() override { ++wrongShown; }
    engine::Node::Ptr feedbackNode(bool right) const override {
        return pictureFrame->getChildByName(right ? "goodframe" : "wrongframe");
    }
    GameResult result() const override {
        return {correctCount * 5, std::to_string(correctCount) + " / " + std::to_string(20 - correctCount)};
    }
};

// The one-frame screen's world, under the help of a fresh install until a test closes it.
struct CycleWorld : gamescreentest::GameScreenWorld<OneFrameScreen> {
    CycleWorld() : GameScreenWorld(1080, 1920, {}, "EN", "1", gamescreentest::Help::KeepOpen) {}
    engine::Node::Ptr picture(const MultiPicturePictureSet& q) { return screen->pictureFrame->getChildByName(q.images[0]); }
    // Decides and lets the feedback animation run out.
    void answer(bool right) {
        ASSERT_TRUE(screen->Decide(right));
        feedback();
    }
    // Past the help, 19 questions answered right, the 20th decided, and the menu button tapped
    // half a second into its feedback: the quit question is open over the last feedback.
    void openQuitQuestionInTheLastFeedback() {
        ASSERT_TRUE(shown());
        closeHelp();
        for (int q = 0; q < 19; ++q) {
            answer(true);
            ASSERT_TRUE(shown());
        }
        ASSERT_TRUE(screen->Decide(true));
        env.advance(500);
        env.tap(*screen->menubutton);
    }
};

}  // namespace

TEST(GameCycle, TwentyQuestionsEachShownOnceLoadedThenTheResultGoesToTheGameOverScreen) {
    CycleWorld w;
    auto& s = *w.screen;
    // Nothing counts before the first picture is there, not even a tap straight after showing.
    EXPECT_TRUE(s.waitingforclick);
    EXPECT_FALSE(s.Decide(true));
    ASSERT_TRUE(w.shown());
    EXPECT_EQ(s.rounddisplay->text(), "1/20");
    ASSERT_EQ(s.gameWordSet.pictureSets.size(), 20u);

    // The clue picture sits inside its 380-unit frame with a margin, scaled smoothly.
    auto pic = w.picture(*s.pictureSet);
    ASSERT_TRUE(pic);
    EXPECT_DOUBLE_EQ(pic->width(), 340);
    EXPECT_DOUBLE_EQ(pic->height(), 340);
    EXPECT_DOUBLE_EQ(pic->x(), 20);
    EXPECT_DOUBLE_EQ(pic->y(), 20);
    auto* bmp = dynamic_cast<engine::Bitmap*>(pic->getChildAt(0).get());
    ASSERT_TRUE(bmp);
    EXPECT_TRUE(bmp->smoothing());

    int right = 0;
    for (int q = 0; q < 20; ++q) {
        SCOPED_TRACE(q);
        ASSERT_EQ(s.currentword, q);
        EXPECT_EQ(s.rounddisplay->text(), std::to_string(q + 1) + "/20");
        const MultiPicturePictureSet asked = *s.pictureSet;
        const bool r = q % 3 != 0;
        ASSERT_TRUE(s.Decide(r));
        right += r;
        // One decision per question: a second tap during the feedback changes nothing.
        EXPECT_FALSE(s.Decide(true));
        EXPECT_EQ(s.correctCount, right);
        EXPECT_EQ(s.currentword, q + 1);
        auto lit = s.pictureFrame->getChildByName(r ? "goodframe" : "wrongframe");
        EXPECT_TRUE(lit->visible());
        w.env.advance(250);
        const double atTop = lit->alpha();
        w.env.advance(250);
        // Lit for the whole feedback after a right answer, blinking after a wrong one.
        if (r) {
            EXPECT_DOUBLE_EQ(lit->alpha(), 1);
        } else {
            EXPECT_GT(atTop, 0.99);
            EXPECT_LT(lit->alpha(), 0.01);
        }
        EXPECT_EQ(s.wrongShown, q + 1 - right);
        w.env.advance(1740);
        EXPECT_TRUE(w.bus.empty());
        w.env.advance(20);
        if (q == 19) break;
        // The next question is prepared, its picture loading; the previous one stays in view.
        EXPECT_EQ(s.prepared, q + 2);
        EXPECT_TRUE(s.previousInView);
        EXPECT_TRUE(s.closedWhilePreparing);
        // Its picture was fetched during the feedback: it shows as the feedback ends.
        EXPECT_FALSE(s.waitingforclick);
        ASSERT_TRUE(w.shown());
        EXPECT_FALSE(w.picture(asked) && asked.images[0] != s.pictureSet->images[0]);
        EXPECT_TRUE(w.picture(*s.pictureSet));
        EXPECT_FALSE(lit->visible());
        EXPECT_NE(s.flyloader, nullptr);
        EXPECT_EQ(s.flyloader, s.oldflyloader);
    }
    ASSERT_EQ(w.bus, std::vector<std::string>{TavloraGameEvents::GOTO_GAMEOVER});
    EXPECT_EQ(s.currentword, 20);
    EXPECT_EQ(s.rounddisplay->text(), "20/20");   // not moved on by the last decision
    ASSERT_TRUE(s.lastResult);
    EXPECT_EQ(s.lastResult->percent, right * 5);
    EXPECT_EQ(s.lastResult->line, std::to_string(right) + " / " + std::to_string(20 - right));
}

TEST(GameCycle, LeavingThroughTheQuitOverlayDuringTheLastFeedbackEndsTheGameWithoutAResult) {
    CycleWorld w;
    auto& s = *w.screen;
    ASSERT_NO_FATAL_FAILURE(w.openQuitQuestionInTheLastFeedback());
    ASSERT_TRUE(s.backoverlay->GetOverlay()->visible());
    // The overlay covers the game without pausing it.
    auto lit = s.pictureFrame->getChildByName("goodframe");
    EXPECT_TRUE(engine::Tweener::global().isTweening(lit.get()));
    w.env.advance(500);
    w.env.tap(*s.backoverlay->yesButton());
    ASSERT_EQ(w.bus, std::vector<std::string>{SimpleGameEvent::GOTO_MENU});
    // The shell replaces the screen: it is deactivated and taken off the stage.
    s.deactivate();
    s.removeFromParent();
    w.env.advance(3000);
    EXPECT_EQ(w.bus, std::vector<std::string>{SimpleGameEvent::GOTO_MENU});
    EXPECT_FALSE(s.lastResult);
    EXPECT_FALSE(s.flyloader);
    EXPECT_FALSE(s.oldflyloader);
    EXPECT_FALSE(w.picture(*s.pictureSet));

    // Shown again (a new game from the menu): question 1 of a fresh draw, nothing carried over.
    w.env.stage().addChild(w.screen);
    s.activate();
    EXPECT_TRUE(s.waitingforclick);
    EXPECT_EQ(s.currentword, 0);
    EXPECT_EQ(s.correctCount, 0);
    ASSERT_TRUE(w.shown());
    EXPECT_EQ(s.rounddisplay->text(), "1/20");
}

TEST(GameCycle, TheQuitQuestionOpenedDuringTheLastFeedbackClosesWithTheGame) {
    CycleWorld w;
    auto& s = *w.screen;
    auto question = s.backoverlay->GetOverlay();
    ASSERT_NO_FATAL_FAILURE(w.openQuitQuestionInTheLastFeedback());
    ASSERT_TRUE(question->visible());
    // Not answered: the feedback runs out and the game ends; the question goes with it.
    w.env.advance(2000);
    ASSERT_EQ(w.bus, std::vector<std::string>{TavloraGameEvents::GOTO_GAMEOVER});
    EXPECT_FALSE(question->visible());
    EXPECT_EQ(s.backButton(), s.menubutton.get());

    // "Play" on the game-over screen shows the screen again: a new game, nothing over it.
    s.deactivate();
    s.removeFromParent();
    w.env.stage().addChild(w.screen);
    s.activate();
    ASSERT_TRUE(w.shown());
    EXPECT_FALSE(question->visible());
    EXPECT_TRUE(s.Decide(true));
}

TEST(GameCycle, EveryWayAGameEndsOrStartsClosesTheQuitQuestion) {
    // Left open by whatever: leaving the screen, or a new game on it, starts without it.
    for (const char* how : {"leave and come back", "new game"}) {
        SCOPED_TRACE(how);
        CycleWorld w;
        auto& s = *w.screen;
        ASSERT_TRUE(w.shown());
        w.closeHelp();
        w.answer(false);
        ASSERT_TRUE(w.shown());
        w.env.tap(*s.menubutton);
        ASSERT_TRUE(s.backoverlay->GetOverlay()->visible());
        if (std::string(how) == "new game") {
            s.NewGame();
        } else {
            s.deactivate();
            EXPECT_FALSE(s.backoverlay->GetOverlay()->visible());
            s.activate();
        }
        EXPECT_FALSE(s.backoverlay->GetOverlay()->visible());
        ASSERT_TRUE(w.shown());
        EXPECT_EQ(s.currentword, 0);
        // The menu button asks again as before.
        w.env.tap(*s.menubutton);
        EXPECT_TRUE(s.backoverlay->GetOverlay()->visible());
    }
}

// The keys 1 to 4, on the main row or the keypad, press the answer buttons 0 to 3: not while the
// help or the quit overlay covers the screen, not once the screen was left, and, shown again,
// once per key.
TEST(GameCycle, AnswerKeysPressTheirButtonsOnlyWhileTheScreenIsShownAndUncovered) {
    CycleWorld w;
    auto& s = *w.screen;
    auto key = [&](const char* k) { w.env.stage().keyDown(k); };
    key("1");
    EXPECT_TRUE(s.keyed.empty());   // under the help of the first game
    w.closeHelp();
    for (const char* k : {"1", "Keypad 2", "3", "4", "5", "0", "A", "Keypad Enter", "Keypad 4"}) key(k);
    EXPECT_EQ(s.keyed, (std::vector<int>{0, 1, 2, 3, 3}));
    s.keyed.clear();
    w.env.tap(*s.menubutton);
    ASSERT_TRUE(s.backoverlay->GetOverlay()->visible());
    key("2");
    EXPECT_TRUE(s.keyed.empty());
    w.env.tap(*s.backoverlay->noButton());
    key("2");
    EXPECT_EQ(s.keyed, std::vector<int>{1});
    s.keyed.clear();
    // Left: the stage's keys reach the screen no more.
    s.deactivate();
    s.removeFromParent();
    key("3");
    EXPECT_TRUE(s.keyed.empty());
    w.env.stage().addChild(w.screen);
    s.activate();
    key("4");
    EXPECT_EQ(s.keyed, std::vector<int>{3});
}

TEST(GameCycle, OnlyTheCurrentQuestionsLoaderShowsItsPictures) {
    CycleWorld w;
    auto& s = *w.screen;
    // A new game started while the first one's picture is still loading: the stale loader's
    // completion must neither show its picture nor open the question.
    const MultiPicturePictureSet stale = *s.pictureSet;
    s.NewGame();
    const MultiPicturePictureSet fresh = *s.pictureSet;
    EXPECT_TRUE(s.waitingforclick);
    ASSERT_TRUE(w.shown());
    EXPECT_TRUE(w.picture(fresh));
    if (stale.images[0] != fresh.images[0]) {
        EXPECT_FALSE(w.picture(stale));
    }
    EXPECT_EQ(s.pictureFrame->numChildren(), 4);   // three frame looks and one picture

    // A question whose picture file is missing shows an empty frame and can still be answered.
    s.gameWordSet.pictureSets[1].images = {"no_such_picture"};
    w.answer(false);
    ASSERT_TRUE(w.shown());
    EXPECT_EQ(s.pictureFrame->numChildren(), 3);
    EXPECT_TRUE(s.Decide(true));
}

TEST(GameCycle, HelpCoversTheFirstGameUntilTappedAndStaysAwayInLaterRuns) {
    std::filesystem::path data;
    {
        CycleWorld w;
        data = w.env.dataDir;
        w.env.keepData = true;
        ASSERT_TRUE(w.screen->help->GetOverlay()->visible());
        w.env.tap(*w.screen->help->GetOverlay());
        EXPECT_FALSE(w.screen->help->GetOverlay()->visible());
    }
    {
        uitest::UiTestEnv second(1080, 1920, data);
        OneFrameScreen again;
        again.db = gamescreentest::shippedDb();
        ASSERT_TRUE(second.load(again.loader));
        again.init();
        EXPECT_FALSE(again.help->GetOverlay()->visible());
    }
    std::filesystem::remove_all(data);
}

TEST(GameCycle, ALevelWithoutWordsGoesBackToTheMenuInsteadOfAskingQuestionsThatAreNotThere) {
    gamescreentest::GameScreenWorld<OneFrameScreen> w(1080, 1920, {}, "EN", "9", gamescreentest::Help::KeepOpen);
    w.env.advance(100);
    EXPECT_EQ(w.bus, std::vector<std::string>{SimpleGameEvent::GOTO_MENU});
    EXPECT_TRUE(w.screen->waitingforclick);
    EXPECT_FALSE(w.screen->Decide(true));
    EXPECT_TRUE(w.env.logged("No game of"));
}
