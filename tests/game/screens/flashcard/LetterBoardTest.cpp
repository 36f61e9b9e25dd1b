// The flashcard letter board on the stage, driven by pointer input as the player would: layouts,
// taps, drags, drops, swaps, hints and the revealing of the whole word.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "../../../support/UiTestEnv.hpp"
#include "engine/display/Shape.hpp"
#include "game/screens/flashcard/LetterBoard.hpp"

using namespace tavlora;

namespace {

struct BoardWorld {
    uitest::UiTestEnv env;
    SimpleLoader loader{"flashcard"};
    std::shared_ptr<engine::Node> root = std::make_shared<engine::Node>();
    std::shared_ptr<engine::Shape> menuBar = engine::Shape::create();   // something that is not a cell
    std::unique_ptr<LetterBoard> board;
    std::vector<engine::Subscription> subs;

    explicit BoardWorld(int w = 1080, int h = 1920) : env(w, h) {
        loader.appendImage("assets/flashcard/button_letter.png", "button_letter");
        loader.appendImage("assets/flashcard/letter_slot.png", "letter_slot");
        EXPECT_TRUE(env.load(loader));
        board = std::make_unique<LetterBoard>(loader);
        menuBar->name = "menu_bar";
        menuBar->graphics().beginFill(0x203060);
        menuBar->graphics().drawRect(100, 0, 880, 130);
        root->addChild(menuBar);
        root->addChild(board->wordholder);
        root->addChild(board->keyboardslotsholder);
        root->addChild(board->mouseDragSprite);
        board->wordholder->setY(500);
        board->keyboardslotsholder->setY(900);
        env.stage().addChild(root);
        auto& ev = env.stage().events();
        subs.push_back(ev.subscribe(engine::events::POINTER_DOWN, [this](engine::Event& e) { board->onMOUSE_DOWN(e.stagePoint, e.target); }));
        subs.push_back(ev.subscribe(engine::events::POINTER_MOVE, [this](engine::Event& e) { board->onMOUSE_MOVE(e.stagePoint, e.target); }));
        subs.push_back(ev.subscribe(engine::events::POINTER_UP, [this](engine::Event& e) { board->onMOUSE_UP(e.stagePoint, e.target); }));
    }
    ~BoardWorld() {
        for (auto& s : subs) env.stage().events().unsubscribe(s);
    }

    // A new word as the screen asks for it: `asWritten` as the word file writes it.
    void newWord(const std::string& asWritten, const std::string& lang = "EN") {
        board->workinglang = lang;
        board->revealed.clear();
        board->currentwordString = asWritten;
        const std::string word = LetterBoard::Lower(asWritten);
        board->CreateWordFields(word);
        board->PlaceLetters(word);
        board->PlaceKeyLetters(word);
    }
    static engine::Point centre(const engine::Node& n) {
        engine::Rect b = n.boundsIn(nullptr);
        return {b.x + b.w / 2, b.y + b.h / 2};
    }
    void tap(const engine::Node& n) { env.tapAt(centre(n)); }
    void drag(const engine::Node& from, engine::Point to) {
        env.press(centre(from));
        env.stage().pointerMove(env.toScreen({(centre(from).x + to.x) / 2, (centre(from).y + to.y) / 2}));
        env.stage().pointerMove(env.toScreen(to));
        env.release(to);
    }
    void drag(const engine::Node& from, const engine::Node& to) { drag(from, centre(to)); }

    // The first rack cell holding `letter`.
    LetterCell& rackTile(const std::string& letter) {
        for (auto& k : board->keyboardslots)
            if (k->holdsTile() && k->letter() == letter) return *k;
        ADD_FAILURE() << "no rack tile " << letter;
        return *board->keyboardslots.front();
    }
    void spell(const std::string& word) {
        for (const auto& c : LetterBoard::Characters(LetterBoard::Lower(word))) tap(rackTile(c));
    }
    std::string row() const {
        std::string s;
        for (auto& c : board->wordinput) s += c->holdsTile() ? c->letter() : "_";
        return s;
    }
    // Every tile on the board (row and rack), as a sorted multiset.
    std::vector<std::string> tiles() const {
        std::vector<std::string> t;
        for (const auto* cells : {&board->wordinput, &board->keyboardslots})
            for (auto& c : *cells)
                if (c->holdsTile()) t.push_back(c->letter());
        std::sort(t.begin(), t.end());
        return t;
    }
    // Makes every filler a "z", so that the word's letters are the only ones of their kind.
    void onlyWordLettersAndZ() {
        std::map<std::string, int> need;
        for (auto& c : LetterBoard::Characters(LetterBoard::Lower(board->currentwordString))) ++need[c];
        for (auto& k : board->keyboardslots)
            if (need[k->letter()]-- <= 0) k->ShowTile("z");
    }
    int firstEmptyRackCell() const {
        for (std::size_t k = 0; k < board->keyboardslots.size(); ++k)
            if (!board->keyboardslots[k]->holdsTile()) return static_cast<int>(k);
        return -1;
    }
    int emptyRackCells() const {
        return static_cast<int>(std::count_if(board->keyboardslots.begin(), board->keyboardslots.end(),
                                              [](auto& k) { return !k->holdsTile(); }));
    }
};

std::string letters(int n) {
    std::string w;
    for (int i = 0; i < n; ++i) w += static_cast<char>('a' + i % 26);
    return w;
}

}  // namespace

TEST(LetterBoard, RowAndRackLayoutsFollowTheWordLengthAndStayInsideTheVisibleWidth) {
    struct Case {
        int screenW, screenH, n;
        int cell, rows, rackTiles, perRow, rackCell;
    };
    // 1080 x 2340 shows only 96 to 982 of the canvas: rows are measured on those 886 units.
    for (Case c : {Case{1080, 1920, 5, 150, 1, 18, 6, 150}, Case{1080, 1920, 8, 135, 1, 18, 6, 150},
                   Case{1080, 1920, 12, 90, 1, 18, 6, 150}, Case{1080, 1920, 13, 90, 2, 18, 6, 150},
                   Case{1080, 1920, 18, 90, 2, 18, 6, 150}, Case{1080, 1920, 19, 90, 2, 28, 7, 128},
                   Case{1080, 1920, 30, 90, 3, 30, 7, 128}, Case{1080, 2340, 18, 73, 2, 18, 6, 147},
                   Case{1080, 2340, 5, 150, 1, 18, 6, 147}, Case{1080, 2340, 8, 110, 1, 18, 6, 147},
                   Case{1080, 2340, 12, 73, 1, 18, 6, 147}, Case{1080, 2340, 23, 73, 2, 28, 7, 126},
                   Case{1536, 2048, 11, 98, 1, 18, 6, 150}}) {
        SCOPED_TRACE(std::to_string(c.screenW) + "x" + std::to_string(c.screenH) + " n=" + std::to_string(c.n));
        BoardWorld w(c.screenW, c.screenH);
        const std::string word = letters(c.n);
        w.newWord(word);
        auto& b = *w.board;
        ASSERT_EQ(b.wordinput.size(), static_cast<std::size_t>(c.n));
        EXPECT_EQ(b.scaledSlotSize, c.cell);
        EXPECT_EQ(b.keyboardslots.size(), static_cast<std::size_t>(c.rackTiles));
        for (int i = 0; i < c.n; ++i) {
            auto& cell = *b.wordinput[static_cast<std::size_t>(i)];
            EXPECT_EQ(cell.name, "drop" + std::to_string(i));
            EXPECT_DOUBLE_EQ(cell.width(), c.cell);
            EXPECT_DOUBLE_EQ(cell.y(), (i / 12) * c.cell);
            EXPECT_DOUBLE_EQ(cell.x(), (i % 12) * c.cell);
        }
        EXPECT_EQ(static_cast<int>(b.wordinput.back()->y() / c.cell) + 1, c.rows);
        for (std::size_t k = 0; k < b.keyboardslots.size(); ++k) {
            auto& cell = *b.keyboardslots[k];
            EXPECT_EQ(cell.name, "slot" + std::to_string(k));
            EXPECT_TRUE(cell.holdsTile());
            EXPECT_DOUBLE_EQ(cell.width(), c.rackCell);
            EXPECT_DOUBLE_EQ(cell.x(), static_cast<double>(k % static_cast<std::size_t>(c.perRow)) * c.rackCell);
        }
        // Both holders centred on the canvas and inside the visible edges.
        for (auto* holder : {b.wordholder.get(), b.keyboardslotsholder.get()}) {
            engine::Rect r = holder->boundsIn(nullptr);
            EXPECT_NEAR(r.x + r.w / 2, 540, 0.5);
            EXPECT_GE(r.x, Dimensions::LEFT);
            EXPECT_LE(r.right(), Dimensions::RIGHT);
        }
        // The rack holds the word's letters and fillers from the language's alphabet.
        std::map<std::string, int> rack;
        for (auto& k : b.keyboardslots) ++rack[k->letter()];
        for (const auto& ch : LetterBoard::Characters(word)) EXPECT_GT(rack[ch]--, 0) << ch;
        const std::string abc = LetterBoard::langabc().at("EN");
        for (auto& [ch, left] : rack)
            if (left > 0) {
                EXPECT_NE(abc.find(ch), std::string::npos) << ch;
            }
    }
}

TEST(LetterBoard, FillersComeFromTheLearningLanguagesAlphabet) {
    BoardWorld w;
    for (const auto& [lang, abc] : LetterBoard::langabc()) {
        w.board->workinglang = lang;
        const auto alphabet = LetterBoard::Characters(abc);
        for (int round = 0; round < 20; ++round) {
            auto tiles = w.board->CreateLetters("ab");
            ASSERT_EQ(tiles.size(), 18u);
            for (std::size_t i = 2; i < tiles.size(); ++i)
                EXPECT_NE(std::find(alphabet.begin(), alphabet.end(), tiles[i]), alphabet.end()) << lang << tiles[i];
        }
    }
}

TEST(LetterBoard, TapsPlaceTilesInWordOrderAndACapitalisedWordIsSpelledWithLowerCaseTiles) {
    BoardWorld w;
    w.newWord("Apple");
    for (auto& k : w.board->keyboardslots) EXPECT_EQ(k->letter(), LetterBoard::Lower(k->letter()));
    w.tap(w.rackTile("p"));
    EXPECT_EQ(w.row(), "p____");
    // Tapping a word tile puts it back where it was.
    w.tap(*w.board->wordinput[0]);
    EXPECT_EQ(w.row(), "p____");
    w.newWord("Apple");
    w.spell("apple");
    EXPECT_EQ(w.row(), "apple");
    EXPECT_EQ(w.board->GetPlayerGuess(), "apple");
    EXPECT_TRUE(w.board->CheckWord(w.board->GetPlayerGuess()));
    EXPECT_FALSE(w.board->CheckWord("appel"));
    // With the row full a tapped rack tile stays in its cell.
    auto& extra = *std::find_if(w.board->keyboardslots.begin(), w.board->keyboardslots.end(),
                                [](auto& k) { return k->holdsTile(); })->get();
    const std::string before = extra.letter();
    w.tap(extra);
    EXPECT_TRUE(extra.holdsTile());
    EXPECT_EQ(extra.letter(), before);
    EXPECT_EQ(w.row(), "apple");
    EXPECT_FALSE(w.board->dragging());
}

TEST(LetterBoard, DropsSwapReturnOrGoToTheRackDependingOnWhatIsUnderThePointer) {
    BoardWorld w;
    w.newWord("cat");
    auto& b = *w.board;
    const auto all = w.tiles();
    w.tap(w.rackTile("c"));
    w.tap(w.rackTile("a"));
    EXPECT_EQ(w.row(), "ca_");

    // A rack tile dropped on a filled word cell swaps with it.
    LetterCell& t = w.rackTile("t");
    w.drag(t, *b.wordinput[0]);
    EXPECT_EQ(w.row(), "ta_");
    EXPECT_EQ(t.letter(), "c");
    EXPECT_TRUE(t.holdsTile());

    // Dropped on the menu bar, a tile goes back where it came from.
    w.drag(*b.wordinput[1], engine::Point{540, 60});
    EXPECT_EQ(w.row(), "ta_");
    // Dropped on an empty word cell it is placed there; on an empty rack cell likewise.
    w.drag(*b.wordinput[1], *b.wordinput[2]);
    EXPECT_EQ(w.row(), "t_a");
    LetterCell& hole = **std::find_if(b.keyboardslots.begin(), b.keyboardslots.end(), [](auto& k) { return !k->holdsTile(); });
    w.drag(*b.wordinput[2], hole);
    EXPECT_EQ(w.row(), "t__");
    EXPECT_EQ(hole.letter(), "a");

    // A tile dropped on a revealed cell goes to the first empty rack cell (its own, once lifted, counts).
    ASSERT_TRUE(b.RevealHint());   // the t in cell 0 is wrong: it goes to the rack, a c comes
    EXPECT_TRUE(b.revealed[0]);
    EXPECT_EQ(w.row(), "c__");
    LetterCell& a = w.rackTile("a");
    const int expectAt = std::min(w.firstEmptyRackCell(), a.index());
    w.drag(a, *b.wordinput[0]);
    EXPECT_EQ(w.row(), "c__");
    EXPECT_EQ(b.keyboardslots[static_cast<std::size_t>(expectAt)]->letter(), "a");
    // A revealed cell is locked: its tile cannot be lifted.
    w.drag(*b.wordinput[0], *b.wordinput[1]);
    EXPECT_EQ(w.row(), "c__");
    EXPECT_EQ(w.tiles(), all);   // tiles only ever moved
}

TEST(LetterBoard, TheCellUnderADraggedTileGrowsAboutItsCentre) {
    BoardWorld w;
    w.newWord("cat");
    auto& b = *w.board;
    LetterCell& t = w.rackTile("t");
    w.env.press(BoardWorld::centre(t));
    ASSERT_TRUE(b.dragging());
    const engine::Point over = BoardWorld::centre(*b.wordinput[1]);
    w.env.stage().pointerMove(w.env.toScreen(over));
    EXPECT_DOUBLE_EQ(b.wordinput[1]->width(), 180);
    EXPECT_DOUBLE_EQ(b.wordinput[1]->x(), 150 - 15);
    EXPECT_DOUBLE_EQ(b.mouseDragSprite->x(), over.x - 75);
    EXPECT_FALSE(b.mouseDragSprite->touchable());
    w.env.stage().pointerMove(w.env.toScreen(BoardWorld::centre(*b.keyboardslots[5])));
    EXPECT_DOUBLE_EQ(b.wordinput[1]->width(), 150);
    EXPECT_DOUBLE_EQ(b.keyboardslots[5]->width(), 180);
    w.env.release(BoardWorld::centre(*b.keyboardslots[5]));
    EXPECT_DOUBLE_EQ(b.keyboardslots[5]->width(), 150);
}

TEST(LetterBoard, HintsRevealWhatIsWrongAndTakeTheLetterFromTheRackOrAnUnrevealedCell) {
    BoardWorld w;
    auto& b = *w.board;
    // The first letter already in place (the word file writes it capitalised): the hint skips it.
    w.newWord("Nest");
    w.tap(w.rackTile("n"));
    ASSERT_TRUE(b.RevealHint());
    EXPECT_EQ(b.revealed, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(w.row(), "ne__");

    // Repeated letters in the wrong cells: each hint takes the needed letter from the rack.
    w.newWord("banana");
    w.onlyWordLettersAndZ();
    const auto all = w.tiles();
    for (const char* ch : {"n", "a", "a", "a", "n"}) w.tap(w.rackTile(ch));
    EXPECT_EQ(w.row(), "naaan_");
    ASSERT_TRUE(b.RevealHint());   // cell 0 wants b: the n goes to the rack, the b leaves it
    EXPECT_EQ(w.row(), "baaan_");
    ASSERT_TRUE(b.RevealHint());   // cell 2 wants n: the one that left cell 0
    EXPECT_EQ(w.row(), "banan_");
    ASSERT_TRUE(b.RevealHint());   // cells 3 and 4 are right; cell 5 takes the a from cell 2
    EXPECT_EQ(w.row(), "banana");
    EXPECT_EQ(b.revealed, (std::vector<bool>{true, false, true, false, false, true}));
    EXPECT_EQ(w.tiles(), all);
    EXPECT_FALSE(b.RevealHint());   // nothing left to reveal
    for (auto& k : b.keyboardslots) EXPECT_TRUE(!k->holdsTile() || k->letter() == "z");

    // The needed letter is not in the rack but in a wrong cell: it leaves that cell.
    w.newWord("banana");
    w.onlyWordLettersAndZ();
    w.drag(w.rackTile("b"), *b.wordinput[5]);
    EXPECT_EQ(w.row(), "_____b");
    ASSERT_TRUE(b.RevealHint());
    EXPECT_EQ(w.row(), "b_____");
    EXPECT_TRUE(b.revealed[0]);
    EXPECT_EQ(w.tiles().size(), 18u);
}

TEST(LetterBoard, TakingBackGoesFromTheLastPlacedTileAndNeverTakesARevealedLetter) {
    BoardWorld w;
    auto& b = *w.board;
    w.newWord("banana");
    w.onlyWordLettersAndZ();
    w.tap(w.rackTile("b"));
    w.tap(w.rackTile("a"));
    ASSERT_TRUE(b.RevealHint());   // the first open cell that is wrong: cell 2 gets its n
    EXPECT_EQ(w.row(), "ban___");
    w.tap(w.rackTile("a"));
    EXPECT_EQ(w.row(), "bana__");
    const auto all = w.tiles();
    std::vector<std::string> rows;
    while (b.TakeBackLast()) rows.push_back(w.row());
    EXPECT_EQ(rows, (std::vector<std::string>{"ban___", "b_n___", "__n___"}));
    EXPECT_EQ(b.revealed, (std::vector<bool>{false, false, true, false, false, false}));
    EXPECT_EQ(w.tiles(), all);
}

TEST(LetterBoard, RevealAllShowsTheWordAndEmptiesTheRackWhateverThePlayerDid) {
    for (const char* word : {"banana", "Mississippi", "fire extinguisher"}) {
        BoardWorld w;
        w.newWord(word);
        auto& b = *w.board;
        const auto chars = LetterBoard::Characters(LetterBoard::Lower(word));
        // Some tiles in wrong places, one hint, and a drag left in the air.
        w.tap(w.rackTile(chars.back()));
        w.tap(w.rackTile(chars.back()));
        b.RevealHint();
        w.env.press(BoardWorld::centre(w.rackTile(chars[1])));
        b.RevealAll(word);
        EXPECT_EQ(b.GetPlayerGuess(), LetterBoard::Lower(word)) << word;
        EXPECT_EQ(w.emptyRackCells(), static_cast<int>(b.keyboardslots.size())) << word;
        EXPECT_FALSE(b.dragging());
    }
}

TEST(LetterBoard, ADragUnderWayWhenTheBoardIsRebuiltEndsAndLeavesOnlyTheNewTiles) {
    BoardWorld w;
    w.newWord("cat");
    auto& b = *w.board;
    w.env.press(BoardWorld::centre(w.rackTile("t")));
    w.env.stage().pointerMove(w.env.toScreen({300, 700}));
    ASSERT_TRUE(b.dragging());
    w.newWord("dog");
    EXPECT_FALSE(b.dragging());
    EXPECT_FALSE(b.mouseDragSprite->visible());
    // The release lands on the new row: nothing is placed, nothing of the old word appears.
    w.env.release(BoardWorld::centre(*b.wordinput[0]));
    EXPECT_EQ(w.row(), "___");
    auto t = w.tiles();
    EXPECT_EQ(t.size(), 18u);
    for (const char* ch : {"d", "o", "g"}) EXPECT_NE(std::find(t.begin(), t.end(), ch), t.end());
}

TEST(LetterBoard, SpaceTilesKeepTheSpaceAndShowAMark) {
    BoardWorld w;
    w.newWord("fire extinguisher");
    auto& b = *w.board;
    LetterCell& space = w.rackTile(" ");
    EXPECT_TRUE(space.spaceMark->visible());
    w.spell("fire extinguisher");
    EXPECT_TRUE(b.CheckWord(b.GetPlayerGuess()));
    EXPECT_TRUE(b.wordinput[4]->spaceMark->visible());
    EXPECT_EQ(b.wordinput[4]->letter(), " ");
    EXPECT_FALSE(b.wordinput[3]->spaceMark->visible());
    EXPECT_FALSE(space.spaceMark->visible());   // its cell is empty now
}
