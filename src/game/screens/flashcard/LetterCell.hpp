#pragma once
#include <memory>
#include <string>

#include "engine/display/Bitmap.hpp"
#include "engine/display/Shape.hpp"
#include "framework/SimpleLoader.hpp"
#include "framework/SimpleTextField.hpp"

namespace tavlora {

// One square of the letter board: a slot of the word row, of the rack, or the drag tile. It is
// either empty (the slot look) or holds a tile (the tile look and one character). The cell is
// drawn in its own 150-unit space and scaled to the size its row gives it. A tile holding a space
// keeps the space as its letter and shows a bracket mark, so that the player sees what it is.
class LetterCell : public engine::Node {
public:
    static constexpr int IMAGE_SIZE = 150;

    // A new empty cell named `tag` followed by `i` ("drop0", "slot3", "mouse-1"); the pictures
    // "letter_slot" and "button_letter" come from `loader`.
    static std::shared_ptr<LetterCell> CreateWordSlot(int i, const std::string& tag, const SimpleLoader& loader);
    std::string className() const override { return "LetterCell"; }

    int index() const { return index_; }
    bool holdsTile() const { return tileImage->visible(); }
    // The character the cell holds, "" when empty.
    const std::string& letter() const { return letterField->text(); }

    void SetEmpty();
    // The letter and the look of `copyFrom`.
    void CopyButton(const LetterCell& copyFrom);
    // Shows `letter` (one character) as a tile.
    void ShowTile(const std::string& letter);

    // Places the letter field in the cell's own space: `width` wide at (x, y).
    void setLetterBox(double width, double x, double y);

    std::shared_ptr<engine::Bitmap> slotImage, tileImage;
    std::shared_ptr<SimpleTextField> letterField;
    std::shared_ptr<engine::Shape> spaceMark;

private:
    int index_ = 0;
    void showSpaceMark();
};

}  // namespace tavlora
