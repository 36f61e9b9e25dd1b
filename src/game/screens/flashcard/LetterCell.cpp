/*
 * Builds one board square from two pictures, a letter field and a space mark, and switches it
 * between empty and holding a tile. No separate flag records the state: `holdsTile` reads the
 * visibility of `tileImage`, and the letter is the field's own text. SetEmpty, ShowTile and
 * CopyButton therefore each set all four parts together.
 */
#include "game/screens/flashcard/LetterCell.hpp"

#include "framework/utils/Trace.hpp"

namespace tavlora {

namespace {

std::shared_ptr<engine::Bitmap> cellImage(const std::string& name, const SimpleLoader& loader) {
    auto bmp = loader.getImage(name, true);
    if (!bmp) {
        // Keep the cell usable (and hittable) without its picture.
        Trace("null " + name);
        bmp = engine::Bitmap::create(std::make_shared<engine::BitmapData>(LetterCell::IMAGE_SIZE, LetterCell::IMAGE_SIZE));
    }
    bmp->name = name;
    return bmp;
}

}  // namespace

std::shared_ptr<LetterCell> LetterCell::CreateWordSlot(int i, const std::string& tag, const SimpleLoader& loader) {
    auto cell = std::make_shared<LetterCell>();
    cell->index_ = i;
    cell->name = tag + std::to_string(i);
    cell->slotImage = cellImage("letter_slot", loader);
    cell->tileImage = cellImage("button_letter", loader);
    cell->letterField = SimpleTextField::create(SimpleTextField::SHARED_STYLE, "center");
    cell->letterField->name = "letter";
    cell->letterField->setTouchable(false);
    // `fmt` is a copy, so the colour reaches the field only through setFormat.
    auto fmt = cell->letterField->textFormat();
    fmt.color = 0x000000;
    cell->letterField->setFormat(fmt);
    cell->spaceMark = engine::Shape::create();
    cell->spaceMark->name = "spacemark";
    cell->spaceMark->setTouchable(false);
    cell->showSpaceMark();
    cell->addChild(cell->slotImage);
    cell->addChild(cell->tileImage);
    cell->addChild(cell->letterField);
    cell->addChild(cell->spaceMark);
    // Starts the letter 0.2 * 150 = 30 units from the top, which leaves a box 120 high.
    cell->setLetterBox(IMAGE_SIZE, 0, 0.2 * IMAGE_SIZE);
    cell->SetEmpty();
    return cell;
}

// Draws the mark but leaves it hidden; ShowTile and CopyButton turn it on for a space. The posts
// run from y 70 to 106, ending level with the bar's lower edge.
void LetterCell::showSpaceMark() {
    // A bracket open at the top, as keyboards mark the space bar: two short posts and a bar.
    auto& g = spaceMark->graphics();
    g.clear();
    g.beginFill(0x000000);
    g.drawRect(40, 96, 70, 10);
    g.drawRect(40, 70, 10, 36);
    g.drawRect(100, 70, 10, 36);
    g.endFill();
    spaceMark->setVisible(false);
}

// The height follows from `y`, so the box ends at the cell's bottom edge.
void LetterCell::setLetterBox(double width, double x, double y) {
    letterField->setBoxSize(width, IMAGE_SIZE - y);
    letterField->setPosition(x, y);
}

void LetterCell::SetEmpty() {
    slotImage->setVisible(true);
    tileImage->setVisible(false);
    letterField->setText("");
    spaceMark->setVisible(false);
}

// The cell keeps its own index, name and letter box.
void LetterCell::CopyButton(const LetterCell& copyFrom) {
    slotImage->setVisible(copyFrom.slotImage->visible());
    tileImage->setVisible(copyFrom.tileImage->visible());
    letterField->setText(copyFrom.letter());
    spaceMark->setVisible(copyFrom.holdsTile() && copyFrom.letter() == " ");
}

void LetterCell::ShowTile(const std::string& letter) {
    slotImage->setVisible(false);
    tileImage->setVisible(true);
    letterField->setText(letter);
    spaceMark->setVisible(letter == " ");
}

}  // namespace tavlora
