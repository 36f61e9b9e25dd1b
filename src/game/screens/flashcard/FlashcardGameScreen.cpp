/*
 * Connects the letter board to the picture, the buttons, the pointer and the keyboard, and turns
 * the finished row into a decision. For a question, prepareQuestion fills the board; input then
 * moves tiles on it until the submit button, Enter or a last hint leads to HandlePlayerDecision,
 * which passes the verdict and the points to Decide. Pointer and key listeners live in input_ and
 * exist between onActivated and onDeactivated, while the button taps stay in life_.
 */
#include "game/screens/flashcard/FlashcardGameScreen.hpp"

#include "engine/display/Stage.hpp"
#include "framework/utils/Dimensions.hpp"
#include "framework/utils/Log.hpp"
#include "framework/utils/l.hpp"
#include "game/screens/PressFeedback.hpp"
#include "game/util/SpriteUtil.hpp"
#include "game/util/TextFit.hpp"

namespace tavlora {

FlashcardGameScreen::FlashcardGameScreen() {
    loader.appendImage("assets/flashcard/button_submit.png", "button_next");
    loader.appendImage("assets/flashcard/button_letter.png", "button_letter");
    loader.appendImage("assets/flashcard/letter_slot.png", "letter_slot");
    loader.appendImage("assets/generic/button_hint.png", "button_hint");
}

void FlashcardGameScreen::buildBelowMenuBar() {
    spritebutton = MakePictureFrame("0");
    addChild(spritebutton);
}

void FlashcardGameScreen::buildAboveMenuBar() {
    board = std::make_unique<LetterBoard>(loader);
    addChild(board->wordholder);
    addChild(board->keyboardslotsholder);
    hintbutton = SpriteUtil::CreateBmpSprite("button_hint", "button_hint", loader);
    addChild(hintbutton);
    nextbutton = SpriteUtil::CreateBmpSprite("button_next", "button_next", loader);
    nextbuttontext = SimpleTextField::create(SimpleTextField::SHARED_STYLE, "center");
    nextbuttontext->name = "text";
    nextbuttontext->setTouchable(false);
    // The caption loses the inset at both ends: a button 300 wide leaves 300 - 2 * 35 = 230. The
    // floor of 1 keeps the box size positive when the image is narrower than the insets.
    nextbuttontext->setBoxSize(std::max(1.0, nextbutton->width() - 2 * CAPTION_INSET),
                               std::max(1.0, nextbutton->height() - 11));
    nextbuttontext->setPosition(CAPTION_INSET, 11);
    nextbutton->addChild(nextbuttontext);
    addChild(nextbutton);
    addChild(board->mouseDragSprite);
    life_.subscribe(hintbutton->events(), engine::events::TAP, [this](engine::Event&) { onHintbuttonClick(); });
    life_.subscribe(nextbutton->events(), engine::events::TAP, [this](engine::Event&) { onNextbuttonClick(); });
}

// Each anchor is placed before what hangs on it: the menu bar carries the picture, the picture the
// submit button, and that button the rack. Refit comes first because it sets the cell sizes and so
// the extent of both holders.
void FlashcardGameScreen::layoutContent(RelFrame& f) {
    board->Refit();
    f.placeRelToXAndTarget(spritebutton, Dimensions::CENTERX, menubar, 4, 0, 3, 0);
    f.placeXYRelToTarget(hintbutton, menubar, 11, 50, 3, 0);
    // The speaker mirrors the bulb on the picture's other side.
    f.placeXYRelToTarget(speakerbutton, menubar, 10, 50, 3, 0);
    f.placeXYRelToTarget(nextbutton, spritebutton, 4, 0, 3, 190);
    f.placeXYRelToTarget(board->wordholder, spritebutton, 4, 0, 3, 15);
    f.placeXYRelToTarget(board->keyboardslotsholder, nextbutton, 4, 0, 3, 20);
}

void FlashcardGameScreen::onActivated() {
    // Dropping earlier subscriptions first keeps a second activation from handling each press
    // twice.
    input_.reset();
    board->workinglang = workinglang;
    engine::Stage* st = stage();
    if (!st) {
        Log::warning("Flashcards shown off the stage: no pointer input");
        return;
    }
    // The whole canvas: a drag goes on over anything, and ends wherever it is released.
    auto& ev = st->events();
    input_.subscribe(ev, engine::events::POINTER_DOWN, [this](engine::Event& e) { board->onMOUSE_DOWN(e.stagePoint, e.target); });
    input_.subscribe(ev, engine::events::POINTER_MOVE, [this](engine::Event& e) { board->onMOUSE_MOVE(e.stagePoint, e.target); });
    input_.subscribe(ev, engine::events::POINTER_UP, [this](engine::Event& e) { board->onMOUSE_UP(e.stagePoint, e.target); });
    input_.subscribe(ev, engine::events::KEY_DOWN, [this](engine::Event& e) { onKey(e.key); });
}

void FlashcardGameScreen::onDeactivated() {
    // With the listeners gone no release can arrive any more, so a tile still in the air is put
    // back here.
    input_.reset();
    board->EndDrag();
}

void FlashcardGameScreen::onNewGame() { board->EndDrag(); }

// The cells have to exist before they are placed, so CreateWordFields runs ahead of the two Place
// calls. A picture without a word in this language gives an empty string and thus an empty row.
void FlashcardGameScreen::prepareQuestion() {
    board->revealed.clear();
    board->currentwordString = pictureSet->record.GetWord(workinglang).value_or("");
    const std::string word = LetterBoard::Lower(board->currentwordString);
    board->CreateWordFields(word);
    board->PlaceLetters(word);
    board->PlaceKeyLetters(word);
}

void FlashcardGameScreen::onHintbuttonClick() {
    PressFeedback::press(hintbutton);
    board->RevealHint();
    // Reached when every cell was given by hints; it counts as giving up and scores 0. A cell the
    // player filled correctly is never hinted, so such a word still has to be submitted.
    if (board->AllRevealed()) HandlePlayerDecision(true);
}

void FlashcardGameScreen::onNextbuttonClick() {
    PressFeedback::press(nextbutton);
    // The guess skips empty cells, so comparing lengths tells whether the row is full. Submitting
    // a row with gaps counts as giving up.
    const bool complete = LetterBoard::Characters(board->GetPlayerGuess()).size() ==
                          LetterBoard::Characters(board->currentwordString).size();
    // Marked before the decision: a wrong answer then shows the word in the cells.
    if (!waitingforclick) board->MarkCells();
    HandlePlayerDecision(!complete);
}

void FlashcardGameScreen::HandlePlayerDecision(bool fromreveal) {
    if (waitingforclick) return;
    const std::string guess = board->GetPlayerGuess();
    const auto length = static_cast<std::int32_t>(LetterBoard::Characters(board->currentwordString).size());
    // Guards direct callers; onNextbuttonClick already turns an incomplete row into a reveal.
    if (!fromreveal && static_cast<std::int32_t>(LetterBoard::Characters(guess).size()) != length) return;
    const bool right = !fromreveal && board->CheckWord(guess);
    // The points are the letters not given by hints: a word of 5 letters with 2 hints passes 3.
    Decide(right, length - board->RevealedCount());
}

void FlashcardGameScreen::onWrongAnswer() { board->RevealAll(board->currentwordString); }

engine::Node::Ptr FlashcardGameScreen::feedbackNode(bool right) const {
    return spritebutton->getChildByName(right ? "goodframe" : "wrongframe");
}

FlashcardGameScreen::GameResult FlashcardGameScreen::result() const {
    std::int64_t total = 0;
    for (const auto& q : gameWordSet.pictureSets)
        total += static_cast<std::int64_t>(LetterBoard::Characters(q.record.GetWord(workinglang).value_or("")).size());
    GameResult r;
    // Counts letters, not words, and cuts off the fraction: 7 of 9 letters give 77. Without any
    // letters the result is 0 instead of a division by zero.
    r.percent = total > 0 ? static_cast<std::int32_t>(100 * static_cast<std::int64_t>(correctCount) / total) : 0;
    r.line = std::to_string(correctCount) + " / " + std::to_string(total - correctCount);
    return r;
}

void FlashcardGameScreen::translateContent() { TextFit::setText(*nextbuttontext, l("flashcard.submit")); }

void FlashcardGameScreen::onKey(const std::string& key) {
    // The keyboard reaches the board only where a finger could: not under an overlay.
    if (overlayShown()) return;
    if (key == "Backspace") {
        board->TakeBackLast();
    } else if (key == "Return" || key == "Keypad Enter" || key == "Enter") {
        onNextbuttonClick();
    } else if (key == "Space") {
        // The key arrives by its name, five characters long, so the single-character branch below
        // would not catch it. Other long names, such as "Shift", fall through and do nothing.
        board->TypeLetter(" ");
    } else if (LetterBoard::Characters(key).size() == 1) {
        board->TypeLetter(key);
    }
}

}  // namespace tavlora
