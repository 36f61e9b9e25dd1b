#pragma once
#include <memory>
#include <string>

#include "engine/Lifetime.hpp"
#include "game/screens/GameCycleScreen.hpp"
#include "game/screens/flashcard/LetterBoard.hpp"

namespace tavlora {

// The flashcard game: the word's picture above the letter board; the player spells the word
// with the tiles (dragging, tapping or typing them) and submits it, or asks for single letters.
// Every right letter not given away by a hint scores one point.
class FlashcardGameScreen : public GameCycleScreen {
public:
    // Room kept free at each end of the submit button's caption: the button is a pill, and a
    // long caption would otherwise run into its round ends.
    static constexpr double CAPTION_INSET = 35;

    FlashcardGameScreen();
    std::string screenName() const override { return "FlashcardGameScreen"; }

    // The word being asked as the word file writes it is `board->currentwordString`.
    std::unique_ptr<LetterBoard> board;
    engine::Node::Ptr spritebutton;   // the picture frame "0"
    engine::Node::Ptr hintbutton, nextbutton;
    std::shared_ptr<SimpleTextField> nextbuttontext;

    void onHintbuttonClick();
    void onNextbuttonClick();
    // A decision on the guess in the row, or by reveal (giving up; always wrong).
    void HandlePlayerDecision(bool fromreveal);
    // A key pressed on a desktop keyboard, by its name ("A", "Space", "Backspace", "Return").
    void onKey(const std::string& key);

protected:
    std::string gameModeId() const override { return GameStatics::gamemode_flashcard; }
    std::string pageViewName() const override { return "FlashcardPlayer"; }
    bool answeredWithHelp() const override { return board && board->RevealedCount() > 0; }
    void buildBelowMenuBar() override;
    void buildAboveMenuBar() override;
    void layoutContent(RelFrame& f) override;
    void onActivated() override;
    void onDeactivated() override;
    void onNewGame() override;
    void prepareQuestion() override;
    std::vector<engine::Node::Ptr> pictureFrames() const override { return {spritebutton}; }
    void onWrongAnswer() override;
    engine::Node::Ptr feedbackNode(bool right) const override;
    GameResult result() const override;
    void translateContent() override;

private:
    engine::Lifetime input_;   // pointer and keyboard, while the screen is shown
    engine::Lifetime life_;
};

}  // namespace tavlora
