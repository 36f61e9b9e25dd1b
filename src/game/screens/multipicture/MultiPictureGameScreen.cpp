#include "game/screens/multipicture/MultiPictureGameScreen.hpp"

#include <algorithm>

#include "engine/text/WordText.hpp"
#include "framework/utils/Dimensions.hpp"
#include "game/screens/PressFeedback.hpp"
#include "game/util/TextFit.hpp"

using engine::WordText;

namespace tavlora {

MultiPictureGameScreen::MultiPictureGameScreen() { name = "MultiPictureGameScreen"; }

void MultiPictureGameScreen::buildBelowMenuBar() {
    // The marks sit on the frame's top right corner, clear of a tall phone's side crop.
    spritebuttons = std::make_unique<AnswerButtons>(loader, "bg_icon_multipic_neutral", "bg_icon_multipic_good",
                                                    "bg_icon_multipic_wrong", AnswerButtons::MarkPlace{334, 46, 96});
    for (int i = 0; i < AnswerButtons::kCount; ++i) addChild(spritebuttons->button(i));
    spritebuttons->onTap(life_, [this](int i) { onPictureClick(i); });

    worddisplay = SimpleTextField::create(SimpleTextField::SHARED_STYLE, "center");
    worddisplay->name = "worddisplay";
    worddisplay->setTouchable(false);
    worddisplay->setWidth(Dimensions::W);
    worddisplay->setOneLineHigh();
    addChild(worddisplay);
}

void MultiPictureGameScreen::layoutContent(RelFrame& f) {
    const auto& b = *spritebuttons;
    f.placeXYRelToTarget(worddisplay, menubar, 4, 0, 3, 50);
    f.placeRelToXAndTarget(b.button(0), Dimensions::CENTERX, worddisplay, 0, 55, 3, 50);
    f.placeXYRelToTarget(b.button(1), b.button(0), 1, 100, 4, 0);
    f.placeXYRelToTarget(b.button(2), b.button(0), 4, 0, 3, 100);
    f.placeXYRelToTarget(b.button(3), b.button(2), 1, 100, 4, 0);
    // Under the pictures, centred: the word's line may be as wide as the visible area.
    f.placeRelToXAndTarget(speakerbutton, Dimensions::CENTERX, b.button(2), 4, 0, 3, 50);
}

void MultiPictureGameScreen::relayout() {
    const std::string shown = worddisplay ? worddisplay->text() : "";
    GameCycleScreen::relayout();
    if (!worddisplay) return;
    wordY_ = worddisplay->y();
    if (!shown.empty()) showWord(shown);
}

void MultiPictureGameScreen::onActivated() {
    listenToAnswerKeys([this](int i) { onPictureClick(i); });
}

void MultiPictureGameScreen::prepareQuestion() {
    showWord(pictureSet->record.GetWord(workinglang).value_or(""));
}

void MultiPictureGameScreen::showWord(const std::string& word) {
    // The field is as wide as the canvas; on a phone taller than 16:9 the canvas is cut off at
    // the sides, so a long word must fit the visible part.
    const double visible = Dimensions::RIGHT - Dimensions::LEFT - 2 * WORD_MARGIN;
    if (!wordY_) wordY_ = worddisplay->y();
    worddisplay->setText(WordText::ToUtf8(WordText::ToUpper(WordText::FromUtf8(word))));
    TextFit::fitWidth(*worddisplay, std::min<double>(visible, worddisplay->boxWidth()));
    // A shrunk word stays centred on the line the layout gave the full size.
    worddisplay->setY(*wordY_ + std::max(0.0, (worddisplay->boxHeight() - worddisplay->textHeight()) / 2));
}

std::vector<engine::Node::Ptr> MultiPictureGameScreen::pictureFrames() const {
    std::vector<engine::Node::Ptr> frames;
    if (!spritebuttons) return frames;
    for (int i = 0; i < AnswerButtons::kCount; ++i) frames.push_back(spritebuttons->button(i));
    return frames;
}

void MultiPictureGameScreen::onPictureClick(int i) {
    if (waitingforclick || !pictureSet) return;
    PressFeedback::press(spritebuttons->button(i));
    if (Decide(i == pictureSet->correctbutton)) spritebuttons->ShowMarks(pictureSet->correctbutton, i);
}

void MultiPictureGameScreen::onWrongAnswer() { spritebuttons->SetWrongFrames(pictureSet->correctbutton); }

engine::Node::Ptr MultiPictureGameScreen::feedbackNode(bool) const {
    // The right picture lights up either way: steadily after a right answer, blinking after a
    // wrong one.
    return spritebuttons->goodframe(pictureSet->correctbutton);
}

}  // namespace tavlora
