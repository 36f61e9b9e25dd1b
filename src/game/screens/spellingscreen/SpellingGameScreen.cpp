#include "game/screens/spellingscreen/SpellingGameScreen.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"
#include "framework/utils/Dimensions.hpp"
#include "game/screens/PressFeedback.hpp"
#include "game/util/TextFit.hpp"

namespace tavlora {

SpellingGameScreen::SpellingGameScreen() {
    name = "SpellingGameScreen";
    loader.appendImage("assets/spelling/button_spelling_words_right.png", "button_spelling_words_right");
    loader.appendImage("assets/spelling/button_spelling_words_wrong.png", "button_spelling_words_wrong");
    loader.appendImage("assets/spelling/button_spelling_words_neutral.png", "button_spelling_words_neutral");
}

void SpellingGameScreen::buildBelowMenuBar() {
    spritebutton = MakePictureFrame("0");
    addChild(spritebutton);
    // The marks sit on the button's right end, beyond the room its word may take.
    wordbuttons = std::make_unique<AnswerButtons>(loader, "button_spelling_words_neutral", "button_spelling_words_right",
                                                  "button_spelling_words_wrong", AnswerButtons::MarkPlace{788, 55, 84});
    for (int i = 0; i < AnswerButtons::kCount; ++i) {
        const auto& button = wordbuttons->button(i);
        auto text = SimpleTextField::create("SpellingWord", "center");
        text->name = "word";
        text->setTouchable(false);
        text->setWidth(button->width());
        text->setOneLineHigh();
        button->addChild(text);
        wordtexts[static_cast<std::size_t>(i)] = text;
        addChild(button);
    }
    wordbuttons->onTap(life_, [this](int i) { onWordClick(i); });
}

void SpellingGameScreen::layoutContent(RelFrame& f) {
    const auto& b = *wordbuttons;
    // Each item is placed relative to the one before it, so the order must stay: picture first,
    // then buttons 0 to 3.
    f.placeRelToXAndTarget(spritebutton, Dimensions::CENTERX, menubar, 4, 0, 3, 60);
    f.placeRelToXAndTarget(b.button(0), Dimensions::CENTERX, spritebutton, 4, 0, 3, 90);
    f.placeXYRelToTarget(b.button(1), b.button(0), 4, 0, 3, 20);
    f.placeXYRelToTarget(b.button(2), b.button(1), 4, 0, 3, 20);
    f.placeXYRelToTarget(b.button(3), b.button(2), 4, 0, 3, 20);
}

void SpellingGameScreen::onActivated() {
    listenToAnswerKeys([this](int i) { onWordClick(i); });
}

void SpellingGameScreen::prepareQuestion() {
    correctbutton = engine::Random::global().index(AnswerButtons::kCount);
    ResetWordButtons();
}

void SpellingGameScreen::ResetWordButtons() {
    wordbuttons->HideFeedbackFrames();
    // Dropping the old choices together with the texts keeps choices() in step with the blank
    // buttons.
    choices_ = SpellingChoices();
    for (int i = 0; i < AnswerButtons::kCount; ++i) showText(i, "");
}

void SpellingGameScreen::questionShown() { SetNewWords(); }

void SpellingGameScreen::SetNewWords() {
    // A record without a column for this language gives an empty word, so the button at
    // correctbutton stays blank.
    choices_ = SpellingChoices::Make(pictureSet->record.GetWord(workinglang).value_or(""), workinglang, correctbutton);
    for (int i = 0; i < AnswerButtons::kCount; ++i) showText(i, choices_.text(i));
}

void SpellingGameScreen::showText(int i, const std::string& text) {
    auto& field = *wordtexts[static_cast<std::size_t>(i)];
    const engine::Node& button = *wordbuttons->button(i);
    field.setText(text);
    // Never cut off: a spelling wider than its button shrinks until it fits inside the padding.
    TextFit::fitWidth(field, std::max(0.0, field.boxWidth() - 2 * WORD_PADDING));
    // Centred on the button picture; the box keeps one full-size line, the text may be smaller.
    const engine::Node& picture = *button.getChildAt(0);
    // Half the spare width goes on each side: a field 340 wide on a picture 400 wide starts 30
    // from the picture's left edge.
    field.setPosition(picture.x() + (picture.width() - field.width()) / 2,
                      picture.y() + (picture.height() - field.textHeight()) / 2);
}

void SpellingGameScreen::onWordClick(int i) {
    if (waitingforclick || !pictureSet) return;
    PressFeedback::press(wordbuttons->button(i));
    tapped_ = i;
    const bool right = choices_.IsRight(i);
    // A right tap marks the tapped button (it shows the right spelling even when the word was put
    // on another one); a wrong one marks the right spelling's button and crosses the tapped one.
    if (Decide(right)) wordbuttons->ShowMarks(right ? i : correctbutton, i);
}

void SpellingGameScreen::onWrongAnswer() { wordbuttons->SetWrongFrames(correctbutton); }

engine::Node::Ptr SpellingGameScreen::feedbackNode(bool right) const {
    // A right answer lights the tapped button (it shows the right spelling, even when it is not
    // the one the word was put on); a wrong one blinks the right spelling's button.
    return wordbuttons->goodframe(right && tapped_ >= 0 ? tapped_ : correctbutton);
}

}  // namespace tavlora
