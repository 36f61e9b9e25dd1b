/*
 * Keeps the tiles of one word: a row of word cells to fill and a rack holding the word's letters
 * mixed with random ones. CreateWordFields builds the cells, PlaceLetters and PlaceKeyLetters then
 * size them and record their rest places, and from there pointer, keyboard and hint calls move
 * letters between cells. A dragged letter lives in mouseDragSprite while its cell is empty, and
 * EndDrag brings it home before anything else changes the board. wordinput, revealed and the
 * indices in placed_ all refer to the same positions in the word, so they are renewed together.
 */
#include "game/screens/flashcard/LetterBoard.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.hpp"
#include "engine/text/WordText.hpp"
#include "framework/utils/Dimensions.hpp"
#include "game/screens/SoundBox.hpp"

using engine::WordText;

namespace tavlora {

namespace {

// Changes case on decoded characters; working byte by byte would miss letters such as "É", which
// takes two bytes in UTF-8.
std::string lower(const std::string& s) { return WordText::ToUtf8(WordText::ToLower(WordText::FromUtf8(s))); }
std::string upper(const std::string& s) { return WordText::ToUtf8(WordText::ToUpper(WordText::FromUtf8(s))); }
int visibleWidth() { return std::max(1, Dimensions::RIGHT - Dimensions::LEFT); }

}  // namespace

LetterBoard::LetterBoard(const SimpleLoader& loader) : loader_(loader) {
    wordholder = std::make_shared<engine::Node>();
    wordholder->name = "wordholder";
    keyboardslotsholder = std::make_shared<engine::Node>();
    keyboardslotsholder->name = "keyboardslotsholder";
    mouseDragSprite = LetterCell::CreateWordSlot(-1, "mouse", loader);
    mouseDragSprite->setLetterBox(maxslotsize, 0, LETTER_TOP_SHARE * maxslotsize);
    mouseDragSprite->ShowTile("");
    mouseDragSprite->setVisible(false);
    // The pointer always finds what lies under the tile it drags.
    mouseDragSprite->setTouchable(false);
    mouseDragSprite->setTouchChildren(false);
}

// The letters the random rack tiles are drawn from. CreateLetters falls back on "EN" for an
// unknown language with at(), which throws if that entry is removed.
const std::map<std::string, std::string>& LetterBoard::langabc() {
    static const std::map<std::string, std::string> abc = {
        {"NL", "abcdeéëfghijklmnopqrstuvwxyz"},   {"EN", "abcdeéfghijklmnopqrstuvwxyz"},
        {"DE", "abcdeéfghijklmnopqrstuvwxyzäöüß"}, {"FR", "aàâbcçdeéèêëfghiîjklmnoôœpqrstuûvwxyz"},
        {"ES", "aábcdeéfghiíjklmnñoópqrstuúvwxyz"}, {"DA", "aæåbcdeéfghijklmnoøpqrstuvwxyz"},
        {"SV", "aäåbcdeéfghijklmnoöpqrstuvwxyz"},
    };
    return abc;
}

std::string LetterBoard::Lower(const std::string& text) { return lower(text); }

// Splits by code point rather than by byte, so "één" gives three tiles although it takes five
// bytes. Word lengths and cell indices are all counted this way.
std::vector<std::string> LetterBoard::Characters(const std::string& text) {
    std::vector<std::string> out;
    for (char32_t c : WordText::FromUtf8(text)) out.push_back(WordText::ToUtf8(std::u32string(1, c)));
    return out;
}

std::vector<std::string> LetterBoard::CreateLetters(const std::string& word) const {
    std::vector<std::string> letters = Characters(word);
    const int n = static_cast<int>(letters.size());
    // The limit has to agree with PlaceKeyLetters, which picks the large layout for words longer
    // than RACK_SMALL. The word's own letters are all kept; a word as long as the rack, or longer,
    // simply gets no random ones.
    const int rack = n <= RACK_SMALL ? RACK_SMALL : RACK_LARGE;
    auto it = langabc().find(workinglang);
    const auto alphabet = Characters(it != langabc().end() ? it->second : langabc().at("EN"));
    auto& random = engine::Random::global();
    for (int k = n; k < rack; ++k)
        letters.push_back(alphabet[static_cast<std::size_t>(random.index(static_cast<int>(alphabet.size())))]);
    return letters;
}

// Leaves the rest places of the former board in force, so PlaceLetters and PlaceKeyLetters have to
// follow before the new cells can be reset properly.
void LetterBoard::CreateWordFields(const std::string& word) {
    // A tile still in the air belongs to the old board: back where it came from, then away.
    EndDrag();
    wordholder->removeChildren();
    keyboardslotsholder->removeChildren();
    wordinput.clear();
    keyboardslots.clear();
    placed_.clear();
    const auto chars = Characters(word);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        wordinput.push_back(LetterCell::CreateWordSlot(static_cast<int>(i), "drop", loader_));
        wordholder->addChild(wordinput.back());
    }
    // One flag for each word cell: IsInterActive and firstOpenWordCell index it without a range
    // check.
    revealed.assign(chars.size(), false);

    auto letters = CreateLetters(word);
    auto& random = engine::Random::global();
    // Shuffles by drawing: a random letter is taken out of the remaining ones for each new cell,
    // so every letter lands on the rack exactly once.
    for (int k = 0; !letters.empty(); ++k) {
        const auto pick = static_cast<std::size_t>(random.index(static_cast<int>(letters.size())));
        auto cell = LetterCell::CreateWordSlot(k, "slot", loader_);
        cell->ShowTile(letters[pick]);
        letters.erase(letters.begin() + static_cast<std::ptrdiff_t>(pick));
        keyboardslots.push_back(cell);
        keyboardslotsholder->addChild(cell);
    }
}

// Fills the holder row by row and records each cell's rest place under the same index. With 7 to a
// row, cell 9 goes to row 1, column 2. cols ends as the widest row in use, so 5 cells in rows of 7
// are centred as 5.
void LetterBoard::layout(std::vector<std::shared_ptr<LetterCell>>& cells, std::vector<RestPlace>& rest,
                         engine::Node& holder, int perRow, double size, double letterWidth, double letterX,
                         double letterY) {
    rest.clear();
    int cols = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int row = static_cast<int>(i) / perRow, col = static_cast<int>(i) % perRow;
        cols = std::max(cols, col + 1);
        auto& c = *cells[i];
        c.setLetterBox(letterWidth, letterX, letterY);
        c.setScale(size / LetterCell::IMAGE_SIZE);
        c.setPosition(col * size, row * size);
        rest.push_back({col * size, row * size, size});
    }
    // Centred across the canvas, which the visible part always shares its centre with.
    holder.setX(Dimensions::CENTERX - cols * size / 2);
}

void LetterBoard::PlaceLetters(const std::string& word) {
    const int n = static_cast<int>(Characters(word).size());
    const int room = visibleWidth();
    int size, offX = 0, offY;
    // A short word spreads over the room by its own length; from WORD_ROW_CELLS letters on, the
    // size is that of a full row and further letters wrap. max(1, n) avoids dividing by zero for
    // an empty word. Sizes stay whole numbers, which onMOUSE_MOVE relies on when it compares a
    // rounded width with scaledSlotSize.
    if (n < WORD_ROW_CELLS) {
        size = std::min(maxslotsize, room / std::max(1, n));
        offY = size == maxslotsize ? LETTER_TOP_FULL_SIZE : static_cast<int>(LETTER_TOP_SHARE * size);
    } else {
        size = std::min(maxslotsize, room / WORD_ROW_CELLS);
        offX = offY = static_cast<int>(LETTER_INSET_SHARE_TWO_ROWS * size);
    }
    scaledSlotSize = size;
    layout(wordinput, wordinputOriPos, *wordholder, WORD_ROW_CELLS, size, size, offX, offY);
}

// Changes sizes and places only; tiles and hints stay where they are. Before the first word there
// are no cells and nothing happens.
void LetterBoard::Refit() {
    if (wordinput.empty()) return;
    EndDrag();
    const std::string word = lower(currentwordString);
    PlaceLetters(word);
    PlaceKeyLetters(word);
}

void LetterBoard::PlaceKeyLetters(const std::string& word) {
    const bool large = static_cast<int>(Characters(word).size()) > RACK_SMALL;
    const int perRow = large ? RACK_ROW_LARGE : RACK_ROW_SMALL;
    // Keeps the large rack no wider than a small one at full size. Multiplying before dividing
    // matters, as the integer division would otherwise drop the fraction of the ratio first.
    const int widest = large ? maxslotsize * RACK_ROW_SMALL / RACK_ROW_LARGE : maxslotsize;
    const int size = std::min(widest, visibleWidth() / perRow);
    rackSlotSize = size;
    rackGrows_ = !large;   // the 7-to-a-row rack is tight: its cells do not grow under the pointer
    layout(keyboardslots, keyboardslotsOriPos, *keyboardslotsholder, perRow, size, size, 0, LETTER_TOP_SHARE * size);
}

int LetterBoard::indexOf(const std::vector<std::shared_ptr<LetterCell>>& cells, const LetterCell* c) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i].get() == c) return static_cast<int>(i);
    return -1;
}

// Climbs from the node that was hit, which may be a part inside a cell, to the cell itself. A
// LetterCell in neither list, such as the drag sprite, gives null.
std::shared_ptr<LetterCell> LetterBoard::CellOf(engine::Node* node) const {
    for (; node; node = node->parent()) {
        if (auto* c = dynamic_cast<LetterCell*>(node)) {
            if (int i = indexOf(wordinput, c); i >= 0) return wordinput[static_cast<std::size_t>(i)];
            if (int i = indexOf(keyboardslots, c); i >= 0) return keyboardslots[static_cast<std::size_t>(i)];
            return nullptr;
        }
    }
    return nullptr;
}

// Rack cells are not in wordinput and always take part; a word cell does until a hint has filled
// it.
bool LetterBoard::IsInterActive(const LetterCell& target) const {
    const int i = indexOf(wordinput, &target);
    return i < 0 || !revealed[static_cast<std::size_t>(i)];
}

void LetterBoard::ResetAllSlots() {
    auto reset = [](std::vector<std::shared_ptr<LetterCell>>& cells, const std::vector<RestPlace>& rest) {
        // Both bounds are needed: between CreateWordFields and the Place calls the number of cells
        // can differ from the number of rest places.
        for (std::size_t i = 0; i < cells.size() && i < rest.size(); ++i) {
            cells[i]->setPosition(rest[i].x, rest[i].y);
            cells[i]->setScale(rest[i].size / LetterCell::IMAGE_SIZE);
        }
    };
    reset(wordinput, wordinputOriPos);
    reset(keyboardslots, keyboardslotsOriPos);
}

// Grows the square cell around its middle: from 80 to 100 wide, it moves 10 left and 10 up. The
// width has to be read before the scale changes.
void LetterBoard::ScaleCentered(LetterCell& target, double wantedwidth) {
    const double d = std::trunc(wantedwidth - target.width());
    const double half = std::trunc(d / 2);
    target.setPosition(target.x() - half, target.y() - half);
    target.setScale(wantedwidth / LetterCell::IMAGE_SIZE);
}

void LetterBoard::onMOUSE_DOWN(engine::Point p, engine::Node* under) {
    EndDrag();   // a second press before the first release (another finger) lifts nothing twice
    auto cell = CellOf(under);
    if (!cell || !cell->holdsTile() || !IsInterActive(*cell)) return;
    SoundBox::instance().playClick();
    drag_ = Drag{cell, cell->name};
    // The letter is copied before its cell is emptied, since the drag sprite is then the only
    // place that holds it.
    mouseDragSprite->CopyButton(*cell);
    cell->SetEmpty();
    engine::Point local = mouseDragSprite->parent() ? mouseDragSprite->parent()->globalToLocal(p) : p;
    mouseDragSprite->setPosition(local.x, local.y);
    mouseDragSprite->setVisible(true);
}

void LetterBoard::onMOUSE_MOVE(engine::Point p, engine::Node* under) {
    if (!dragging()) return;
    const double half = maxslotsize / 2.0;
    engine::Point local = mouseDragSprite->parent() ? mouseDragSprite->parent()->globalToLocal(p) : p;
    mouseDragSprite->setPosition(local.x - half, local.y - half);
    // Resetting first shrinks the cell the pointer has left, and makes growth start from the rest
    // size instead of adding up with each move.
    ResetAllSlots();
    auto cell = CellOf(under);
    if (!cell) return;
    if (isWordCell(*cell)) {
        if (IsInterActive(*cell) && std::lround(cell->width()) == scaledSlotSize)
            ScaleCentered(*cell, DRAG_GROWTH * scaledSlotSize);
    } else if (rackGrows_ && std::lround(cell->width()) == rackSlotSize) {
        ScaleCentered(*cell, DRAG_GROWTH * rackSlotSize);
    }
}

// Word cells are tested first: a hinted one sends the tile to the rack, an empty one takes it, and
// a filled one swaps. A tapped word tile finds its own cell empty and so lands there again. The
// test on startName is thus met only by rack cells, where a release on the starting cell means a
// tap and sends the tile to the first open word cell. drag_ is cleared last, because the branches
// still read it.
void LetterBoard::onMOUSE_UP(engine::Point, engine::Node* under) {
    ResetAllSlots();
    if (!drag_) return;
    LetterCell& from = *drag_->from;
    auto cell = CellOf(under);
    if (!cell) {
        from.CopyButton(*mouseDragSprite);   // not a cell: back where it came from
    } else if (isWordCell(*cell)) {
        if (!IsInterActive(*cell)) {
            MouseDropBackInSlots(from);
        } else if (!cell->holdsTile()) {
            SoundBox::instance().playClick();
            HandleMouseDrop(*cell);
        } else {
            SwitchWithMouse(from, *cell);
        }
    } else if (cell->name == drag_->startName) {
        placeDragTileInFirstOpenCell(from);
    } else if (!cell->holdsTile()) {
        SoundBox::instance().playClick();
        HandleMouseDrop(*cell);
    } else {
        SwitchWithMouse(from, *cell);
    }
    mouseDragSprite->ShowTile("");
    mouseDragSprite->setVisible(false);
    drag_.reset();
}

void LetterBoard::placeDragTileInFirstOpenCell(LetterCell& from) {
    const int open = firstOpenWordCell();
    if (open < 0) {
        from.CopyButton(*mouseDragSprite);
        return;
    }
    SoundBox::instance().playClick();
    HandleMouseDrop(*wordinput[static_cast<std::size_t>(open)]);
}

// Also fine without a drag: it then just hides the sprite and restores the sizes. A tile returned
// to a word cell is not noted again, as its index is still in placed_ and keeps its turn.
void LetterBoard::EndDrag() {
    if (drag_) drag_->from->CopyButton(*mouseDragSprite);
    mouseDragSprite->ShowTile("");
    mouseDragSprite->setVisible(false);
    drag_.reset();
    ResetAllSlots();
}

void LetterBoard::HandleMouseDrop(LetterCell& target) {
    target.CopyButton(*mouseDragSprite);
    notePlaced(target);
}

// The starting cell was emptied at the press, so it can take the target's letter, which has to be
// read before the dragged one overwrites it. The target is noted last and is therefore the first
// that TakeBackLast takes.
void LetterBoard::SwitchWithMouse(LetterCell& from, LetterCell& target) {
    from.ShowTile(target.letter());
    if (isWordCell(from)) notePlaced(from);
    target.CopyButton(*mouseDragSprite);
    notePlaced(target);
}

void LetterBoard::MouseDropBackInSlots(LetterCell& from) {
    const int k = firstEmptyRackCell();
    if (k >= 0) {
        keyboardslots[static_cast<std::size_t>(k)]->CopyButton(*mouseDragSprite);
    } else {
        from.CopyButton(*mouseDragSprite);   // cannot happen while tiles only move; keep the tile
    }
}

// Keeps each word index at most once, newest at the end: noting 0 in [0, 2, 1] gives [2, 1, 0].
// Rack cells are ignored. Lifting a tile does not remove its index, so an entry may point to an
// empty cell.
void LetterBoard::notePlaced(const LetterCell& cell) {
    const int i = indexOf(wordinput, &cell);
    if (i < 0) return;
    std::erase(placed_, i);
    placed_.push_back(i);
}

int LetterBoard::firstOpenWordCell() const {
    for (std::size_t i = 0; i < wordinput.size(); ++i)
        if (!wordinput[i]->holdsTile() && !revealed[i]) return static_cast<int>(i);
    return -1;
}

int LetterBoard::firstEmptyRackCell() const {
    for (std::size_t k = 0; k < keyboardslots.size(); ++k)
        if (!keyboardslots[k]->holdsTile()) return static_cast<int>(k);
    return -1;
}

// A hint may fill an empty cell or replace a wrong letter; a right one stays the player's and
// keeps its point.
bool LetterBoard::MayReveal(int i) const {
    const auto& cell = *wordinput.at(static_cast<std::size_t>(i));
    if (!cell.holdsTile()) return true;
    const auto chars = Characters(currentwordString);
    const std::string want = static_cast<std::size_t>(i) < chars.size() ? chars[static_cast<std::size_t>(i)] : "";
    return lower(cell.letter()) != lower(want);
}

// Shows the letter and removes one matching tile, so the hint adds no extra copy. With "kat" and a
// "t" in cell 0, the "t" goes back to the rack, "k" appears in the cell and the "k" tile leaves
// the rack. Ending the drag first puts a lifted tile back where this search can find it.
void LetterBoard::RevealLetter(int i, const std::string& word) {
    EndDrag();
    auto& cell = *wordinput.at(static_cast<std::size_t>(i));
    if (cell.holdsTile()) {
        const int k = firstEmptyRackCell();
        if (k >= 0) keyboardslots[static_cast<std::size_t>(k)]->ShowTile(cell.letter());
    }
    const auto chars = Characters(word);
    const std::string letter = lower(chars.at(static_cast<std::size_t>(i)));
    cell.ShowTile(letter);
    // One tile with that letter leaves the board: from the rack, else from an unrevealed cell.
    for (auto& k : keyboardslots) {
        if (k->holdsTile() && k->letter() == letter) {
            k->SetEmpty();
            return;
        }
    }
    for (std::size_t j = 0; j < wordinput.size(); ++j) {
        if (static_cast<int>(j) != i && !revealed[j] && wordinput[j]->holdsTile() && wordinput[j]->letter() == letter) {
            wordinput[j]->SetEmpty();
            return;
        }
    }
}

// Takes the leftmost cell that still needs help: with a right "k" in "kat", the hint fills cell 1.
// Returns false when each cell is hinted or already right.
bool LetterBoard::RevealHint() {
    for (std::size_t i = 0; i < wordinput.size(); ++i) {
        if (!revealed[i] && MayReveal(static_cast<int>(i))) {
            revealed[i] = true;
            RevealLetter(static_cast<int>(i), currentwordString);
            return true;
        }
    }
    return false;
}

bool LetterBoard::AllRevealed() const { return std::all_of(revealed.begin(), revealed.end(), [](bool b) { return b; }); }

int LetterBoard::RevealedCount() const { return static_cast<int>(std::count(revealed.begin(), revealed.end(), true)); }

// Leaves revealed alone, so showing the answer does not count as hints in RevealedCount.
void LetterBoard::RevealAll(const std::string& word) {
    EndDrag();
    const auto chars = Characters(word);
    for (std::size_t i = 0; i < wordinput.size() && i < chars.size(); ++i) wordinput[i]->ShowTile(lower(chars[i]));
    for (auto& k : keyboardslots) k->SetEmpty();
}

// Gaps leave no trace: "k", an empty cell and "t" read as "kt". Callers compare the length with
// the word's to notice them.
std::string LetterBoard::GetPlayerGuess() const {
    std::string guess;
    for (const auto& c : wordinput)
        if (c->holdsTile()) guess += c->letter();
    return guess;
}

bool LetterBoard::CheckWord(const std::string& playerGuess) const { return upper(playerGuess) == upper(currentwordString); }

void LetterBoard::MarkCells() {
    const auto chars = Characters(currentwordString);
    for (std::size_t i = 0; i < wordinput.size(); ++i) {
        auto& cell = *wordinput[i];
        const bool hinted = i < revealed.size() && revealed[i];
        const bool right = cell.holdsTile() && i < chars.size() && upper(cell.letter()) == upper(chars[i]);
        // The hint is tested first, since a hinted cell also holds the right letter and would
        // otherwise be marked as the player's own.
        const std::string kind = hinted ? "hint" : right ? "right" : "wrong";
        if (auto old = cell.getChildByName(kind + "mark")) cell.removeChild(old.get());
        auto mark = loader_.getImage("mark_" + kind, true);
        // A mark without width has to be skipped, as the scale below divides by it.
        if (!mark || mark->width() <= 0) continue;
        mark->name = kind + "mark";
        mark->setTouchable(false);
        mark->setScale(MARK_SIZE / mark->width());
        // A quarter of the mark sticks out over the cell's top right corner. It is placed after
        // scaling, because its width and height enter the position.
        mark->setPosition(LetterCell::IMAGE_SIZE - mark->width() * 0.75, -mark->height() * 0.25);
        cell.addChild(mark);
    }
}

// Searches the rack only, so typing never moves a tile already in the word. Returns false when no
// rack tile matches or no word cell is open.
bool LetterBoard::TypeLetter(const std::string& character) {
    if (dragging()) EndDrag();
    const std::string want = lower(character);
    // A typewriter apostrophe stands for the curly one the word file writes.
    auto matches = [&](const std::string& l) { return l == want || (want == "'" && l == "\u2019"); };
    for (auto& k : keyboardslots) {
        if (!k->holdsTile() || !matches(lower(k->letter()))) continue;
        const int open = firstOpenWordCell();
        if (open < 0) return false;
        auto& target = *wordinput[static_cast<std::size_t>(open)];
        target.CopyButton(*k);
        k->SetEmpty();
        notePlaced(target);
        SoundBox::instance().playClick();
        return true;
    }
    return false;
}

bool LetterBoard::TakeBackLast() {
    if (dragging()) EndDrag();
    auto canTake = [&](int i) {
        return !revealed[static_cast<std::size_t>(i)] && wordinput[static_cast<std::size_t>(i)]->holdsTile();
    };
    int from = -1;
    // Drops entries whose cell has since been emptied or hinted: with [0, 2, 1] and cell 1 empty,
    // 1 is discarded and the tile of cell 2 is taken.
    while (!placed_.empty() && from < 0) {
        if (canTake(placed_.back())) from = placed_.back();
        placed_.pop_back();
    }
    // If the list yields nothing, the rightmost tile that may be taken is used.
    for (int i = static_cast<int>(wordinput.size()) - 1; from < 0 && i >= 0; --i)
        if (canTake(i)) from = i;
    const int k = firstEmptyRackCell();
    if (from < 0 || k < 0) return false;
    keyboardslots[static_cast<std::size_t>(k)]->CopyButton(*wordinput[static_cast<std::size_t>(from)]);
    wordinput[static_cast<std::size_t>(from)]->SetEmpty();
    SoundBox::instance().playClick();
    return true;
}

}  // namespace tavlora
