#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/SimpleTextField.hpp"
#include "game/screens/AnswerButtons.hpp"
#include "game/screens/GameCycleScreen.hpp"
#include "game/screens/spellingscreen/SpellingChoices.hpp"

namespace tavlora {

// One spelling game: the question's picture and, in a column under it, four spellings in
// capitals: the right one on a button drawn at random and three misspellings that the learning
// language's spelling rules make from the word. A tap on a spelling is the question's decision;
// any button that shows exactly the right spelling is right (a misspelling can come out equal to
// the word), and a right one scores 1, 5 percent of the game. The buttons are blank from the
// moment the next question is prepared until its picture has loaded. On a desktop the keys 1 to
// 4 tap the spellings from the top.
class SpellingGameScreen : public GameCycleScreen {
public:
    // Room kept free inside a spelling button on each side of its word.
    static constexpr double WORD_PADDING = 30;

    SpellingGameScreen();
    std::string screenName() const override { return "SpellingGameScreen"; }

    engine::Node::Ptr spritebutton;               // the picture frame, named "0"
    std::unique_ptr<AnswerButtons> wordbuttons;   // the spelling buttons "0" to "3"
    std::array<std::shared_ptr<SimpleTextField>, AnswerButtons::kCount> wordtexts;   // each named "word"
    std::int32_t correctbutton = 0;
    // What the buttons show for the current question (blank until its picture has loaded).
    const SpellingChoices& choices() const { return choices_; }

    // A tap on spelling button `i` (0 to 3): the decision, then the press animation. Ignored while
    // the cycle waits (feedback, loading).
    void onWordClick(int i);

protected:
    std::string gameModeId() const override { return GameStatics::gamemode_spelling; }
    std::string pageViewName() const override { return "SpellingPlayer"; }

    void buildBelowMenuBar() override;
    void layoutContent(RelFrame& f) override;
    void onActivated() override;
    void prepareQuestion() override;
    void questionShown() override;
    std::vector<engine::Node::Ptr> pictureFrames() const override { return {spritebutton}; }
    void onWrongAnswer() override;
    engine::Node::Ptr feedbackNode(bool right) const override;

private:
    SpellingChoices choices_;
    int tapped_ = -1;
    void ResetWordButtons();
    void SetNewWords();
    void showText(int i, const std::string& text);
    engine::Lifetime life_;
};

}  // namespace tavlora
