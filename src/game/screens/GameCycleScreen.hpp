#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Lifetime.hpp"
#include "framework/SimpleScreen.hpp"
#include "framework/SimpleTextField.hpp"
#include "game/data/review/ReviewBook.hpp"
#include "game/screens/BackOverlay.hpp"
#include "game/screens/HelpOverlay.hpp"
#include "game/screens/menuscreen/GameStatics.hpp"
#include "game/screens/multipicture/data/MultiPictureDbHandler.hpp"
#include "game/screens/multipicture/data/MultiPictureGameWordSet.hpp"
#include "game/util/RelFrame.hpp"

namespace tavlora {

// Base of the three game screens (flashcards, spelling, multipicture): the game cycle they share.
// The language selection writes the learning language and the level here before it sends the
// screen's navigation event; the replay button of the game-over screen sends the same event again.
//
// One game: `NewGame` draws 20 questions; every question loads its pictures on a fresh loader
// (started with the decision on the question before, so that they are ready when its feedback
// ends), shows them once loaded (`LoadImages`, `onFlyLoadComplete`; the previous question's
// pictures stay in view until then, and at most two question loaders exist), takes one decision
// (`Decide`), plays the right or wrong sound and the 2.25 s feedback animation, then goes on to
// the next question (`NextWord`) or, after the last, hands the result to the game-over screen
// (`GameCompleted`). The menu button opens the quit overlay, which covers the game without pausing
// it; a game that ends (completed or left) closes it, and a new game starts without it. The help
// overlay covers the screen until the player taps it away once (remembered across runs). Leaving
// the screen ends the game: nothing of it goes on afterwards.
//
// The speaker button says the question's word in the learning language (WordVoice), and the
// right word is said once more as the feedback of a decision begins; a new question, a new game
// or leaving the screen stops a word still being said. The button is shown only while the word
// can be spoken (Voice on, a voice for the language), and follows the device's voice list.
//
// What a game screen adds (the hooks, in the order the cycle calls them):
//
//   Construction   queue the mode's own pictures on `loader` (the shared ones are queued here:
//                  bg_icon_multipic_good/_wrong/_neutral, button_menu, menu_bar, help_text_box,
//                  button_speaker and the background bg_blue).
//   init           buildBelowMenuBar()   nodes drawn under the menu bar (picture frames, buttons);
//                  buildAboveMenuBar()   nodes drawn over it and under the overlays;
//                  layoutContent(frame)  the mode's placements, after the menu bar's, before the
//                                        overlays'; the frame is then fitted to the visible area.
//                                        It places `speakerbutton` too, in free space.
//                  Build a picture frame with MakePictureFrame (named "0", "1", …).
//   activate       onActivated()         e.g. start listening to the pointer; then NewGame and
//                                        Translate run.
//   NewGame        onNewGame()           forget what a previous game left (a drag under way).
//   PickImages     prepareQuestion()     `pictureSet` is the new question: build what it shows
//                                        before its pictures have loaded (the letter board).
//   onFlyLoadComplete
//                  questionShown()       after the previous pictures left their frames and the
//                                        good/wrong frames were hidden, before the new pictures
//                                        go in (spelling: the button texts).
//                  pictureFrames()       frame i receives picture i of the question (centred,
//                                        scaled smoothly to fit inside the frame with a margin).
//   Decide(right, points)                the mode calls it when the player decided; it is ignored
//                                        (returns false) while `waitingforclick` is true. The
//                                        answer goes to the review (answeredWithHelp()), which is
//                                        written when the game ends, the screen is left or the
//                                        app goes to the background.
//                  onWrongAnswer()       the mode's wrong display (reveal the word, wrong frames).
//                  feedbackNode(right)   the node whose opacity blinks (wrong) or stays lit (right).
//                  speaksOnQuestion()    whether the word is spoken as its question appears.
//   GameCompleted  result()              the percentage and the result line of the game; by
//                                        default one point per question (5 percent each).
//   Translate      translateContent()    the mode's own labels.
//   deactivate     onDeactivated()       stop what onActivated started (the answer keys stop
//                                        here by themselves).
//   A mode with four answer buttons lets the keys 1 to 4 press them (listenToAnswerKeys, from
//   onActivated); overlayShown() tells when a key must do nothing.
//   gameModeId() (one of GameStatics' identifiers, which also gives the help text's key),
//   pageViewName(), alternatives() name the mode.
class GameCycleScreen : public SimpleScreen {
public:
    static constexpr double FEEDBACK_LEG_SEC = 0.25;
    static constexpr int FEEDBACK_REPEATS = 8;       // 9 legs, 2.25 s, ending lit
    static constexpr double PICTURE_MARGIN = 20;     // between a picture and its frame's edge

    struct GameResult {
        std::int32_t percent = 0;      // 0 to 100
        std::string line;              // e.g. "57 / 43"
    };

    GameCycleScreen();
    ~GameCycleScreen() override;

    std::string workinglang = "EN";        // learning-language code: NL, EN, DE, DA, FR, ES or SV
    std::string workingdifficulty = "1";   // level "1" to "4"
    std::int32_t maxwordsperround = 20;
    std::int32_t currentword = 0;          // 0 to 19 during a game; 20 after the last decision
    std::int32_t correctCount = 0;
    // True while a decision would be ignored: from NewGame and from every decision until the
    // next question's pictures are shown.
    bool waitingforclick = true;
    double blinktime = FEEDBACK_LEG_SEC;

    // The word database; taken from Main on the first showing unless already set (tests).
    std::shared_ptr<MultiPictureDbHandler> db;
    // The review of missed words; taken from Main on the first showing unless already set (tests).
    // `reviewing`: the switch in the settings was on when the game began; the game then asks
    // words due for review and records every answer.
    std::shared_ptr<ReviewBook> review;
    bool reviewing = false;
    MultiPictureGameWordSet gameWordSet;
    std::optional<MultiPicturePictureSet> pictureSet, oldPictureSet;
    std::shared_ptr<SimpleLoader> flyloader, oldflyloader;

    std::shared_ptr<SimpleTextField> rounddisplay;
    engine::Node::Ptr menubar, menubutton, speakerbutton;
    std::shared_ptr<SimpleTextField> menubuttontext;
    std::unique_ptr<HelpOverlay> help;
    std::unique_ptr<BackOverlay> backoverlay;
    RelFrame frame;
    void relayout() override;

    // The result handed over by the last completed game (also when no game-over screen exists).
    std::optional<GameResult> lastResult;

    void init() override;
    void activate() override;
    void deactivate() override;
    // The back key: the quit overlay's "no" while it is open, otherwise the menu button (which
    // opens it; while the help is up, the help takes that press and closes).
    engine::Node* backButton() override;

    void NewGame();
    void LoadImages();
    void PickImages();
    void onFlyLoadComplete();
    // The question's one decision. False, and nothing changes, while `waitingforclick` is true.
    // A right answer adds `points` to `correctCount`.
    bool Decide(bool right, std::int32_t points = 1);
    void NextWord();
    bool IsGameComplete() const { return currentword >= maxwordsperround; }
    void GameCompleted();
    void onMenubuttonClick();
    void onSpeakerbuttonClick();
    // Says the current question's word, as the word file writes it.
    void SpeakWord();
    // Shows the speaker button when the word can be spoken, hides it otherwise.
    void UpdateSpeaker();
    void Translate();
    // Takes the pictures of `set` out of the frames and hides every good and wrong frame.
    void ResetImageButtons(const std::optional<MultiPicturePictureSet>& set);

    // A picture frame: a container named `name` with "neutralframe", "goodframe" (hidden) and
    // "wrongframe" (hidden) from this screen's loader.
    engine::Node::Ptr MakePictureFrame(const std::string& name) const;
    // Puts a loaded picture node into a frame: named after the picture, scaled smoothly to fit
    // inside the frame less PICTURE_MARGIN on each side, centred, on top.
    static void PutPictureInFrame(engine::Node& frameNode, engine::Node::Ptr picture);

    // The feedback animation under way, if any (tests and the benchmark look at it).
    engine::Node::Ptr feedbackTarget() const { return feedback_.lock(); }

protected:
    virtual std::string gameModeId() const = 0;     // GameStatics::gamemode_flashcard, …
    virtual std::string pageViewName() const = 0;   // "FlashcardPlayer", …
    virtual int alternatives() const { return 0; }  // pictures per question beyond one (multipicture: 4)
    virtual bool speaksOnQuestion() const { return false; }
    // The question was answered with help (flashcards: a hint): right, yet to be reviewed.
    virtual bool answeredWithHelp() const { return false; }

    virtual void buildBelowMenuBar() {}
    virtual void buildAboveMenuBar() {}
    virtual void layoutContent(RelFrame&) {}
    virtual void onActivated() {}
    virtual void onDeactivated() {}
    virtual void onNewGame() {}
    virtual void prepareQuestion() {}
    virtual void questionShown() {}
    virtual std::vector<engine::Node::Ptr> pictureFrames() const = 0;
    virtual void onWrongAnswer() {}
    virtual engine::Node::Ptr feedbackNode(bool right) const = 0;
    virtual GameResult result() const;
    virtual void translateContent() {}

    // The help or the quit overlay covers the screen: a key then does nothing, as a finger could
    // not reach what is under the overlay either.
    bool overlayShown() const;
    // Desktop play: the keys 1 to 4 (main row or keypad) do what a tap on the answer buttons "0"
    // to "3" does, `tap(i)`, except while an overlay covers the screen; until the screen is
    // deactivated.
    void listenToAnswerKeys(std::function<void(int)> tap);

private:
    std::weak_ptr<engine::Node> feedback_;
    void hideFeedbackFrames(engine::Node& node);
    void startFeedback(bool right);
    void handOver(const GameResult& r);
    void recordForReview(bool right);
    void saveReview();
    void closeQuitQuestion();
    void showBars();
    void centreMenuLabel();
    static void unloadLoader(std::shared_ptr<SimpleLoader>& l);
    static std::shared_ptr<SimpleLoader> startLoader(const MultiPicturePictureSet& question);
    // The next question's pictures, loading while the feedback runs.
    std::shared_ptr<SimpleLoader> nextflyloader_;
    engine::Lifetime answerKeys_;   // the key listener of listenToAnswerKeys while shown
    // One game: loader completions and the feedback animation; ended when the game ends.
    engine::Lifetime game_;
    // While the screen is shown: changes of the device's voice list.
    engine::Lifetime voices_;
    engine::Lifetime life_;
};

}  // namespace tavlora
