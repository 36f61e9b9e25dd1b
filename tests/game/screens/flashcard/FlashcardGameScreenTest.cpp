// The flashcard screen on the game cycle: submitting, hints, the keyboard, scoring and the result,
// a drag across the change of word, and what three devices show (snapshots in the build folder).
#include <gtest/gtest.h>

#include <algorithm>

#include "../../../support/GameScreenWorld.hpp"
#include "framework/plugins/PluginLanguage.hpp"
#include "game/events/TavloraGameEvents.hpp"
#include "game/data/review/ReviewBook.hpp"
#include "game/data/stats/StatsCalendar.hpp"
#include "game/screens/flashcard/FlashcardGameScreen.hpp"

using namespace tavlora;

namespace {

// The result is in stage coordinates, which press() and release() take as they are; pointerMove()
// needs them passed through toScreen(). A tile at x 100 and 150 wide gives x 175.
engine::Point centreOf(const engine::Node& n) {
    engine::Rect b = n.boundsIn(nullptr);
    return {b.x + b.w / 2, b.y + b.h / 2};
}

// The flashcard screen's world, its first word shown, with what its tests do to the letter board.
struct FlashWorld : gamescreentest::GameScreenWorld<FlashcardGameScreen> {
    explicit FlashWorld(int w = 1080, int h = 1920, const std::string& lang = "EN")
        : GameScreenWorld(w, h, {}, lang) {
        EXPECT_TRUE(shown());
    }
    LetterBoard& board() { return *screen->board; }
    std::string word() const { return screen->board->currentwordString; }
    // Types the current word key by key, as SDL names the keys.
    void typeWord() {
        for (const auto& c : LetterBoard::Characters(word())) {
            std::string key = c == " " ? "Space" : c;
            if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 'a' + 'A');
            env.stage().keyDown(key);
        }
    }
    // The word asked after the current one (a record of the word file, by its word in `lang`).
    void askNext(const std::string& w, const std::string& lang = "EN") {
        for (const auto& r : screen->db->GetRecords()) {
            if (r.GetWord(lang).value_or("") != w) continue;
            auto& next = screen->gameWordSet.pictureSets.at(static_cast<std::size_t>(screen->currentword + 1));
            next.record = r;
            next.images = {r.image};
            return;
        }
        ADD_FAILURE() << "no word " << w;
    }
    // Gives up on the current word and waits for the next one.
    void skip() {
        env.tap(*screen->nextbutton);
        feedback();
        EXPECT_TRUE(shown());
    }
};

}  // namespace

TEST(FlashcardScreen, TypingTheWordAndEnterScoresItsLettersOnceEvenWhenSubmittedTwice) {
    FlashWorld w;
    auto& s = *w.screen;
    w.askNext("fire extinguisher");
    w.skip();
    ASSERT_EQ(w.word(), "fire extinguisher");
    w.typeWord();
    EXPECT_EQ(w.board().GetPlayerGuess(), "fire extinguisher");
    // Backspace takes the last tile placed back to the rack; typing it again puts it back.
    w.env.stage().keyDown("Backspace");
    EXPECT_EQ(w.board().GetPlayerGuess(), "fire extinguishe");
    w.env.stage().keyDown("R");
    w.env.stage().keyDown("Return");
    w.env.stage().keyDown("Return");
    w.env.tap(*s.nextbutton);
    // 4 letters, the space and 12 letters make 17. A second submission that counted would give 34,
    // and currentword would pass 2: the skip took it from 0 to 1, the first Return to 2.
    EXPECT_EQ(s.correctCount, 17);
    EXPECT_EQ(s.currentword, 2);
    EXPECT_TRUE(s.spritebutton->getChildByName("goodframe")->visible());
}

TEST(FlashcardScreen, SubmittingWithAnEmptyCellCountsWrongAndShowsTheWholeWord) {
    FlashWorld w;
    auto& s = *w.screen;
    const auto chars = LetterBoard::Characters(LetterBoard::Lower(w.word()));
    // All but the last letter typed.
    for (std::size_t i = 0; i + 1 < chars.size(); ++i) w.board().TypeLetter(chars[i]);
    w.env.tap(*s.nextbutton);
    // A word with one cell empty earns nothing for the letters that were right.
    EXPECT_EQ(s.correctCount, 0);
    EXPECT_EQ(s.currentword, 1);
    EXPECT_EQ(w.board().GetPlayerGuess(), LetterBoard::Lower(w.word()));
    for (auto& k : w.board().keyboardslots) EXPECT_FALSE(k->holdsTile());
    EXPECT_TRUE(s.spritebutton->getChildByName("wrongframe")->visible());
    w.env.advance(2300);
    ASSERT_TRUE(w.shown());
    // The display counts from one, so currentword 1 reads as 2.
    EXPECT_EQ(s.rounddisplay->text(), "2/20");
}

TEST(FlashcardScreen, HintsCostTheirLettersAndRevealingEveryLetterEndsTheWordAsWrong) {
    FlashWorld w;
    auto& s = *w.screen;
    w.askNext("bell");
    w.skip();
    ASSERT_EQ(w.word(), "bell");
    w.env.tap(*s.hintbutton);
    w.env.tap(*s.hintbutton);
    EXPECT_EQ(w.board().GetPlayerGuess(), "be");
    // A revealed letter is the hint's, not the player's: Backspace takes back only what was typed.
    w.board().TypeLetter("l");
    w.env.stage().keyDown("Backspace");
    w.env.stage().keyDown("Backspace");
    w.env.stage().keyDown("Backspace");
    EXPECT_EQ(w.board().GetPlayerGuess(), "be");
    EXPECT_EQ(w.board().revealed, (std::vector<bool>{true, true, false, false}));
    w.board().TypeLetter("l");
    w.board().TypeLetter("l");
    EXPECT_EQ(w.board().GetPlayerGuess(), "bell");
    w.askNext("bell");
    w.env.stage().keyDown("Return");
    EXPECT_EQ(s.correctCount, 2);
    w.env.advance(2300);
    ASSERT_TRUE(w.shown());
    for (int i = 0; i < 3; ++i) w.env.tap(*s.hintbutton);
    EXPECT_EQ(s.currentword, 2);
    w.env.tap(*s.hintbutton);
    EXPECT_EQ(s.currentword, 3);
    EXPECT_EQ(s.correctCount, 2);
    EXPECT_TRUE(s.spritebutton->getChildByName("wrongframe")->visible());
}

TEST(FlashcardScreen, AWholeGameRightGivesOneHundredPercentAndAllWrongGivesZero) {
    for (bool right : {true, false}) {
        FlashWorld w;
        auto& s = *w.screen;
        int letters = 0;
        for (int q = 0; q < 20; ++q) {
            letters += static_cast<int>(LetterBoard::Characters(w.word()).size());
            if (right) w.typeWord();
            w.env.tap(*s.nextbutton);
            w.env.advance(2300);
            if (q < 19) {
                ASSERT_TRUE(w.shown());
            }
        }
        ASSERT_EQ(w.bus, std::vector<std::string>{TavloraGameEvents::GOTO_GAMEOVER});
        ASSERT_TRUE(s.lastResult);
        EXPECT_EQ(s.lastResult->percent, right ? 100 : 0);
        EXPECT_EQ(s.lastResult->line, right ? std::to_string(letters) + " / 0" : "0 / " + std::to_string(letters));
    }
}

TEST(FlashcardScreen, ThePercentageIsTheWholePartOfTheLettersScoredOutOfAllLetters) {
    // Games of a chosen number of letters in all: 19 words of the word file, and a 20th whose
    // length makes up the total. The percentage is cut, never rounded up.
    struct Case {
        int letters, scored, percent;
    };
    FlashWorld w;
    auto& s = *w.screen;
    for (Case c : {Case{115, 57, 49}, Case{115, 1, 0}, Case{115, 56, 48}, Case{200, 199, 99}, Case{101, 100, 99}}) {
        SCOPED_TRACE(std::to_string(c.scored) + " of " + std::to_string(c.letters));
        std::vector<const WordDbRecord*> byLength(40, nullptr);
        for (const auto& r : s.db->GetRecords()) {
            const auto n = LetterBoard::Characters(r.GetWord("EN").value_or("")).size();
            if (n > 0 && n < byLength.size() && !byLength[n]) byLength[n] = &r;
        }
        auto& game = s.gameWordSet.pictureSets;
        ASSERT_EQ(game.size(), 20u);
        int left = c.letters;
        for (std::size_t q = 0; q < game.size(); ++q) {
            // Even shares of what is left.
            const int want = left / static_cast<int>(game.size() - q);
            ASSERT_TRUE(want > 0 && want < 40 && byLength[static_cast<std::size_t>(want)]) << want;
            game[q].record = *byLength[static_cast<std::size_t>(want)];
            left -= want;
        }
        s.correctCount = c.scored;
        s.GameCompleted();
        ASSERT_TRUE(s.lastResult);
        EXPECT_EQ(s.lastResult->percent, c.percent);
        EXPECT_EQ(s.lastResult->line, std::to_string(c.scored) + " / " + std::to_string(c.letters - c.scored));
    }
}

TEST(FlashcardScreen, ADragStillUnderWayWhenTheNextWordComesEndsCleanly) {
    FlashWorld w;
    auto& s = *w.screen;
    w.typeWord();
    w.env.tap(*s.nextbutton);
    // During the feedback the player lifts a tile of the solved word and holds it.
    w.env.press(centreOf(*w.board().wordinput[0]));
    ASSERT_TRUE(w.board().dragging());
    w.env.advance(2300);
    ASSERT_TRUE(w.shown());
    // The new word itself must end the drag; the release that follows finds nothing to drop, so
    // the new row stays empty.
    EXPECT_FALSE(w.board().dragging());
    w.env.release(centreOf(*w.board().wordinput[0]));
    EXPECT_EQ(w.board().GetPlayerGuess(), "");
    // A word of up to 18 characters gets 18 rack tiles and a longer one 28, so 17 characters give
    // 18 and 23 give 28.
    EXPECT_EQ(w.board().keyboardslots.size(), LetterBoard::Characters(w.word()).size() > 18 ? 28u : 18u);
}

namespace {

struct Device {
    int w, h;
};

std::filesystem::path snapshotDir() {
    auto dir = std::filesystem::path(TAVLORA_BIN_DIR).parent_path() / "snapshots" / "flashcard";
    std::filesystem::create_directories(dir);
    return dir;
}

// The limits are the part of the canvas the device shows, not the canvas itself: 1080 x 2340 shows
// only 96 to 982 across, so a node that fits at 1080 x 1920 can fail there.
void expectInside(const engine::Node& n, const char* what) {
    engine::Rect b = n.boundsIn(nullptr);
    EXPECT_GE(b.x, Dimensions::LEFT) << what;
    EXPECT_LE(b.right(), Dimensions::RIGHT) << what;
    EXPECT_GE(b.y, Dimensions::TOP) << what;
    EXPECT_LE(b.bottom(), Dimensions::BOTTOM) << what;
}

// Holds no state, because each word in the test builds a FlashWorld of the device's size.
class FlashcardSnapshots : public ::testing::TestWithParam<Device> {};

}  // namespace

TEST_P(FlashcardSnapshots, TheQuestionFitsTheVisibleArea) {
    const Device d = GetParam();
    const std::string tag = std::to_string(d.w) + "x" + std::to_string(d.h);
    struct Word {
        const char* lang;
        const char* word;
        const char* file;
    };
    // Chosen for their layouts: with 12 cells to a row, 5 letters fill one row, 17 characters take
    // two, and 23 take two with the larger rack.
    for (Word word : {Word{"EN", "camel", "five"}, Word{"EN", "fire extinguisher", "longest_en"},
                      Word{"DE", "Hochgeschwindigkeitszug", "de23"}}) {
        SCOPED_TRACE(word.word);
        FlashWorld w(d.w, d.h, word.lang);
        auto& s = *w.screen;
        w.askNext(word.word, word.lang);
        w.skip();
        ASSERT_EQ(w.word(), word.word);
        // The picture sits inside its frame; every cell, the hint and the submit button are visible.
        auto pic = s.spritebutton->getChildByName(s.pictureSet->images[0]);
        ASSERT_TRUE(pic);
        engine::Rect pb = pic->boundsIn(nullptr), fb = s.spritebutton->boundsIn(nullptr);
        EXPECT_GE(pb.x, fb.x + 10);
        EXPECT_LE(pb.right(), fb.right() - 10);
        EXPECT_GE(pb.y, fb.y + 10);
        EXPECT_LE(pb.bottom(), fb.bottom() - 10);
        expectInside(*s.spritebutton, "picture frame");
        expectInside(*s.nextbutton, "submit");
        expectInside(*s.hintbutton, "hint");
        expectInside(*s.board->wordholder, "word row");
        expectInside(*s.board->keyboardslotsholder, "rack");
        // The row ends above the submit button.
        EXPECT_LE(s.board->wordholder->boundsIn(nullptr).bottom(), s.nextbutton->boundsIn(nullptr).y + 6);
        // Half the word typed, so the tiles show in both places.
        const auto chars = LetterBoard::Characters(LetterBoard::Lower(w.word()));
        // Integer division: "camel" gets 2 of its 5 letters, so cell 2 is the first empty one, the
        // target of the drag below.
        for (std::size_t i = 0; i < chars.size() / 2; ++i) s.board->TypeLetter(chars[i]);
        ASSERT_TRUE(w.env.rt->snapshot(snapshotDir() / (std::string(word.file) + "_" + tag + ".png")));
        if (std::string(word.file) == "five") {
            // Mid-drag: a rack tile held over the row's first empty cell, which grows.
            auto& from = **std::find_if(s.board->keyboardslots.begin(), s.board->keyboardslots.end(),
                                        [](auto& k) { return k->holdsTile(); });
            w.env.press(centreOf(from));
            w.env.stage().pointerMove(w.env.toScreen(centreOf(*s.board->wordinput[chars.size() / 2])));
            ASSERT_TRUE(s.board->dragging());
            // Taken before the release, since the lifted tile and the enlarged cell are there only
            // during the drag.
            ASSERT_TRUE(w.env.rt->snapshot(snapshotDir() / ("drag_" + tag + ".png")));
            w.env.release(centreOf(*s.board->wordinput[chars.size() / 2]));
        }
    }
}

// The generator joins the sizes with "x" because GoogleTest accepts only letters, digits and
// underscores in these names.
INSTANTIATE_TEST_SUITE_P(Devices, FlashcardSnapshots,
                         ::testing::Values(Device{1080, 1920}, Device{1080, 2340}, Device{1536, 2048}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

TEST(FlashcardScreen, ASubmittedWordMarksEveryCellAndHintedOrWrongWordsGoToTheFirstReviewBox) {
    FlashWorld w;
    auto& s = *w.screen;
    s.review = std::make_shared<ReviewBook>(s.db);
    s.NewGame();
    ASSERT_TRUE(w.shown());
    const auto entry = [&] { return s.review->deck("EN").Entry(s.workingdifficulty, s.pictureSet->record.image); };
    const auto marks = [&] {
        std::string out;
        for (const auto& cell : w.board().wordinput) {
            std::string m;
            for (const char* kind : {"right", "wrong", "hint"})
                if (auto n = cell->getChildByName(std::string(kind) + "mark"); n && n->visible()) m += kind[0];
            out += m.empty() ? "-" : m;
        }
        return out;
    };
    const engine::LocalDate today = StatsCalendar::today();

    // Hint b, then l e l: the hinted cell, two wrong letters and a right one; a miss.
    w.askNext("bell");
    w.skip();
    ASSERT_EQ(w.word(), "bell");
    EXPECT_EQ(marks(), "----");
    w.env.tap(*s.hintbutton);
    for (const char* l : {"l", "e", "l"}) w.board().TypeLetter(l);
    w.askNext("bell");
    w.env.stage().keyDown("Return");
    EXPECT_EQ(marks(), "hwwr");
    EXPECT_EQ(entry(), (ReviewEntry{1, today}));

    // Solved with a hint: right, and still to be reviewed.
    w.env.advance(2300);
    ASSERT_TRUE(w.shown());
    EXPECT_EQ(marks(), "----") << "the marks go with the word";
    w.env.tap(*s.hintbutton);
    for (const char* l : {"e", "l", "l"}) w.board().TypeLetter(l);
    w.askNext("bell");
    w.env.stage().keyDown("Return");
    EXPECT_EQ(marks(), "hrrr");
    EXPECT_EQ(s.correctCount, 3);
    EXPECT_EQ(entry(), (ReviewEntry{1, today}));

    // Right without help while due: the next box, due tomorrow.
    w.env.advance(2300);
    ASSERT_TRUE(w.shown());
    w.typeWord();
    w.env.stage().keyDown("Return");
    EXPECT_EQ(marks(), "rrrr");
    EXPECT_EQ(entry(), (ReviewEntry{2, ReviewBoxes::addDays(today, 1)}));
}

// The submit button is a pill: in every interface language its caption keeps clear of the round
// ends, on the button's middle.
TEST(FlashcardScreen, TheSubmitCaptionStaysClearOfThePillsEndsInEveryLanguage) {
    FlashWorld w(1080, 2340);
    auto& s = *w.screen;
    const engine::Rect button = s.nextbutton->boundsIn(nullptr);
    for (const char* lang : {"EN", "NL", "DE", "DK", "FR", "ES", "SE"}) {
        SCOPED_TRACE(lang);
        PluginLanguage::loadLanguage(lang);
        s.Translate();
        const auto& caption = *s.nextbuttontext;
        const engine::Rect box = caption.boundsIn(nullptr);
        const double line = caption.textWidth();
        EXPECT_LE(line, button.w - 2 * FlashcardGameScreen::CAPTION_INSET) << caption.text();
        EXPECT_NEAR(box.x + box.w / 2, button.x + button.w / 2, 0.5);
    }
    PluginLanguage::loadLanguage("EN");
}
