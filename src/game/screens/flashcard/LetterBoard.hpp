#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.hpp"
#include "game/screens/flashcard/LetterCell.hpp"

namespace tavlora {

// The letter board of the flashcard game: the word row (one empty cell per character of the
// word), the rack of shuffled tiles (the word's characters and fillers from the learning
// language's alphabet) and the drag tile that follows the pointer. Tiles only ever move between
// cells (or into the drag tile and out of it), so the board always holds the same tiles; the rack
// has as many cells as tiles, so it has an empty cell whenever a tile is in the row or in the air.
//
// Rows are measured on the visible part of the canvas, so that no cell lies outside the screen
// on phones narrower than 9:16.
class LetterBoard {
public:
    struct RestPlace {
        double x = 0, y = 0, size = 0;
    };

    static constexpr int maxslotsize = 150;
    static constexpr int RACK_SMALL = 18;   // tiles of the rack for words up to this length
    static constexpr int RACK_LARGE = 28;   // and for longer words
    // Cells a row of the word holds; a longer word goes on in a second row.
    static constexpr int WORD_ROW_CELLS = 12;
    // Tiles a row of the small rack and of the large one holds; a tile of the large rack is no
    // wider than a seventh of six full-size tiles.
    static constexpr int RACK_ROW_SMALL = 6;
    static constexpr int RACK_ROW_LARGE = 7;
    // A cell the dragged tile is over grows to this share of its size (about its centre).
    static constexpr double DRAG_GROWTH = 1.2;
    // Where a cell's letter stands, in the cell's own space: this far from the top in a word row
    // of full-size cells, else this share of the cell size from the top; in a word of two rows
    // this share of the cell size in from the left and from the top.
    static constexpr int LETTER_TOP_FULL_SIZE = 30;
    static constexpr double LETTER_TOP_SHARE = 0.2;
    static constexpr double LETTER_INSET_SHARE_TWO_ROWS = 0.3;

    explicit LetterBoard(const SimpleLoader& loader);

    // The filler alphabet of each learning language.
    static const std::map<std::string, std::string>& langabc();
    // The characters of a UTF-8 text, one string each.
    static std::vector<std::string> Characters(const std::string& text);
    static std::string Lower(const std::string& text);

    std::string workinglang = "EN";
    std::string currentwordString;   // the word as the word file writes it

    std::shared_ptr<engine::Node> wordholder, keyboardslotsholder;
    std::vector<std::shared_ptr<LetterCell>> wordinput, keyboardslots;
    std::vector<bool> revealed;
    // The tile that follows the pointer during a drag (shown only then).
    std::shared_ptr<LetterCell> mouseDragSprite;
    int scaledSlotSize = maxslotsize;
    int rackSlotSize = maxslotsize;
    std::vector<RestPlace> wordinputOriPos, keyboardslotsOriPos;

    // Building the board for a new word (`word` lower-cased), in this order.
    void CreateWordFields(const std::string& word);
    void PlaceLetters(const std::string& word);
    void PlaceKeyLetters(const std::string& word);
    // The visible width changed (a turned device, a resized window): the same cells, with what
    // they hold, sized and centred for it again; a drag under way ends first.
    void Refit();
    // The word's characters followed by random fillers up to the rack's size.
    std::vector<std::string> CreateLetters(const std::string& word) const;

    // Pointer input: the position on the design canvas and the node under the pointer.
    void onMOUSE_DOWN(engine::Point p, engine::Node* under);
    void onMOUSE_MOVE(engine::Point p, engine::Node* under);
    void onMOUSE_UP(engine::Point p, engine::Node* under);
    bool dragging() const { return drag_.has_value(); }
    // Ends a drag under way by putting the tile back where it was lifted from.
    void EndDrag();

    bool MayReveal(int i) const;
    void RevealLetter(int i, const std::string& word);
    // Reveals the first unrevealed position that needs its letter; false when none does.
    bool RevealHint();
    bool AllRevealed() const;
    int RevealedCount() const;
    void RevealAll(const std::string& word);
    std::string GetPlayerGuess() const;
    bool CheckWord(const std::string& playerGuess) const;
    // After a submit: every word cell shows a check ("rightmark") where it holds the word's
    // letter, a cross ("wrongmark") where it holds another or none, and a hint mark ("hintmark")
    // where a hint gave the letter. The marks ("mark_right", "mark_wrong", "mark_hint" of the
    // loader) sit on the cell's top right corner and go with the cells at the next word.
    void MarkCells();
    static constexpr double MARK_SIZE = 60;   // in the cell's 150-unit space

    // The keyboard: a typed character places the first rack tile with it (letter case ignored);
    // Backspace sends the tile placed last back to the rack. False when nothing changed.
    bool TypeLetter(const std::string& character);
    bool TakeBackLast();

    std::shared_ptr<LetterCell> CellOf(engine::Node* node) const;
    bool IsInterActive(const LetterCell& target) const;

private:
    // A drag under way: the cell its tile was lifted from, and the name of what the press that
    // lifted it was on (a release on that same rack cell sends the tile to the word instead).
    struct Drag {
        std::shared_ptr<LetterCell> from;
        std::string startName;
    };

    const SimpleLoader& loader_;
    std::optional<Drag> drag_;
    bool rackGrows_ = true;
    std::vector<int> placed_;   // word cells in the order the player filled them

    static int indexOf(const std::vector<std::shared_ptr<LetterCell>>& cells, const LetterCell* c);
    bool isWordCell(const LetterCell& c) const { return indexOf(wordinput, &c) >= 0; }
    bool isRackCell(const LetterCell& c) const { return indexOf(keyboardslots, &c) >= 0; }
    void ResetAllSlots();
    void ScaleCentered(LetterCell& target, double wantedwidth);
    void HandleMouseDrop(LetterCell& target);
    void SwitchWithMouse(LetterCell& from, LetterCell& target);
    void MouseDropBackInSlots(LetterCell& from);
    // The first word cell, in word order, that is empty and not revealed; -1 when none.
    int firstOpenWordCell() const;
    int firstEmptyRackCell() const;
    void notePlaced(const LetterCell& cell);
    void placeDragTileInFirstOpenCell(LetterCell& from);
    static void layout(std::vector<std::shared_ptr<LetterCell>>& cells, std::vector<RestPlace>& rest,
                       engine::Node& holder, int perRow, double size, double letterWidth, double letterX,
                       double letterY);
};

}  // namespace tavlora
