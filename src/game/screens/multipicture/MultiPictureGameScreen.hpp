#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/SimpleTextField.hpp"
#include "game/screens/AnswerButtons.hpp"
#include "game/screens/GameCycleScreen.hpp"

namespace tavlora {

// One multipicture game: the asked word in capitals under the menu bar and four pictures in a
// two-by-two grid ("0" top left, "1" top right, "2" bottom left, "3" bottom right), one of which
// shows the word. A tap on a picture is the question's decision; a right one scores 1, 5 percent
// of the game. After a wrong answer the three other pictures show their wrong frames and the
// right one's good frame blinks, so the player always sees which picture was meant.
// On a desktop the keys 1 to 4 tap the pictures in reading order.
class MultiPictureGameScreen : public GameCycleScreen {
public:
    static constexpr double WORD_MARGIN = 20;   // least room between the word and the visible edges

    MultiPictureGameScreen();
    std::string screenName() const override { return "MultiPictureGameScreen"; }

    std::unique_ptr<AnswerButtons> spritebuttons;
    std::shared_ptr<SimpleTextField> worddisplay;

    // A tap on picture button `i` (0 to 3): the decision, then the press animation. Ignored while
    // the cycle waits (feedback, loading).
    void onPictureClick(int i);
    // The word shown again on its new line, fitted to the new visible width.
    void relayout() override;

protected:
    std::string gameModeId() const override { return GameStatics::gamemode_multipicture; }
    std::string pageViewName() const override { return "MultipicturePlayer"; }
    bool speaksOnQuestion() const override { return true; }
    int alternatives() const override { return AnswerButtons::kCount; }

    void buildBelowMenuBar() override;
    void layoutContent(RelFrame& f) override;
    void onActivated() override;
    void prepareQuestion() override;
    std::vector<engine::Node::Ptr> pictureFrames() const override;
    void onWrongAnswer() override;
    engine::Node::Ptr feedbackNode(bool right) const override;

private:
    void showWord(const std::string& word);
    std::optional<double> wordY_;   // the word's place from the layout
    engine::Lifetime life_;
};

}  // namespace tavlora
