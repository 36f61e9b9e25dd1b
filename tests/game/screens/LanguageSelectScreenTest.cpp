/*
 * Drives the language selection with taps in a menu world and checks what it hands to the game
 * modes, what it reports and how it is laid out. A test opens the selection by setting the mode on
 * it and then dispatching the navigation event; a tap on a difficulty button is then expected to
 * write two fields of that mode's game screen, send a report and send one bus event. The last test
 * opens it on several device shapes and in several languages and measures the rows, the back
 * button and the title.
 */
#include <gtest/gtest.h>

#include "../../support/MenuWorld.hpp"
#include "framework/plugins/PluginLanguage.hpp"
#include "game/util/TextFit.hpp"

using namespace tavlora;
using menutest::MenuWorld;

namespace {

// A game screen that is never shown: the language selection only writes its fields.
class FieldsOnlyScreen : public GameCycleScreen {
protected:
    std::string gameModeId() const override { return ""; }
    std::string pageViewName() const override { return ""; }
    std::vector<engine::Node::Ptr> pictureFrames() const override { return {}; }
    engine::Node::Ptr feedbackNode(bool) const override { return nullptr; }
    GameResult result() const override { return {}; }
};

// The mode is set before the event goes out, so the selection already has it when it comes up.
// Clearing busEvents last drops what the navigation left there, which lets callers compare the
// whole list with what their own taps sent. The reference is to the game's one selection screen,
// so it stays good over later openings.
LanguageSelectScreen& openWith(MenuWorld& w, const std::string& mode) {
    w.game->languageSelectScreen->gamemode = mode;
    SimpleGame::events().dispatch("GotoLanguageSelect");
    EXPECT_TRUE(w.reach("LanguageSelectScreen"));
    w.busEvents.clear();
    return *w.game->languageSelectScreen;
}

}  // namespace

TEST(LanguageSelectScreen, ADifficultyTapHandsLanguageAndLevelToTheChosenModesScreen) {
    MenuWorld w;
    ASSERT_TRUE(w.reach("MenuScreen"));
    auto flash = std::make_shared<FieldsOnlyScreen>(), spell = std::make_shared<FieldsOnlyScreen>(),
         multi = std::make_shared<FieldsOnlyScreen>();
    w.game->flashCardGameScreen = flash;
    w.game->spellingGameScreen = spell;
    w.game->multiPictureGameScreen = multi;
    // The row picks the language and the level counts from 1, while the buttons count from 0. Row
    // 6 with level 4 taps difbuttons[6][3] and must give SV, "4" and the label "Language_SV
    // expert".
    struct Case {
        std::string mode;
        int row, level;
        GameCycleScreen* screen;
        std::string lang, event, category, label;
    } cases[] = {
        {"gamemode spelling", 6, 4, spell.get(), "SV", "GotoSpellingGame", "LanguageScreenspelling", "Language_SV expert"},
        {"gamemode flashcards", 0, 1, flash.get(), "EN", "GotoFlashCardGame", "LanguageScreenflashcards", "Language_EN easy"},
        {"gamemode multipicture", 2, 3, multi.get(), "FR", "GOTO_MultiPicture", "LanguageScreenmultipicture",
         "Language_FR hard"},
        {"gamemode spelling", 1, 2, spell.get(), "DA", "GotoSpellingGame", "LanguageScreenspelling", "Language_DA medium"},
    };
    // Spelling comes first with SV and 4 and again at the end with DA and 2, so the later choice
    // has to replace the earlier one in the same screen.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode + " " + c.label);
        auto& screen = openWith(w, c.mode);
        w.tap(*screen.difbuttons[c.row][c.level - 1]);
        EXPECT_EQ(c.screen->workinglang, c.lang);
        EXPECT_EQ(c.screen->workingdifficulty, std::to_string(c.level));
        EXPECT_EQ(w.events().back(), c.category + "|Play|" + c.label);
        // Sent after the fields were written; no screen answers it yet, so the selection stays.
        EXPECT_EQ(w.busEvents, (std::vector<std::string>{c.event}));
        // Gives what the tap started time to end before the next case opens the selection again.
        w.advance(300);
    }
}

TEST(LanguageSelectScreen, WithoutAModeATapOnlyReportsAndWithoutAScreenOnlyTheEventIsSent) {
    MenuWorld w;
    ASSERT_TRUE(w.reach("MenuScreen"));
    // No mode: reported with the bare category, no navigation.
    auto& screen = openWith(w, "");
    w.tap(*screen.difbuttons[3][0]);
    EXPECT_EQ(w.events().back(), "LanguageScreen|Play|Language_DE easy");
    EXPECT_TRUE(w.busEvents.empty());
    // A flag is no button; nor is the banner.
    const auto reported = w.events().size();
    w.tap(*screen.langbuttons[3]);
    w.tap(*screen.menubar);
    // Calling the handler directly goes past the hit test, so this shows that the handler itself
    // turns down a node that is not a difficulty button.
    screen.onDifficultyTap(screen.langbuttons[3]);
    EXPECT_EQ(w.events().size(), reported);
    EXPECT_TRUE(w.busEvents.empty());
    // Back to the menu.
    w.advance(300);
    w.tap(*screen.backbutton);
    EXPECT_EQ(w.busEvents, (std::vector<std::string>{"GotoMenu"}));
    EXPECT_TRUE(w.reach("MenuScreen"));
    // A mode whose screen field is empty: only the event is sent.
    w.game->spellingGameScreen.reset();
    openWith(w, "gamemode spelling");
    // The reference from the first opening still serves here. With the field empty there is
    // nowhere to write language and level, and the tap must neither crash nor hold back the event.
    w.tap(*screen.difbuttons[0][3]);
    EXPECT_EQ(w.busEvents, (std::vector<std::string>{"GotoSpellingGame"}));
}

TEST(LanguageSelectScreen, RowsHangFromTheBannerAndTheTitleStaysInsideTheVisibleWidth) {
    struct Case {
        int w, h;
        const char* lang;
    } cases[] = {{1080, 1920, "EN"}, {1080, 2340, "DE"}, {1080, 2340, "FR"}, {1536, 2048, "DE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " " + c.lang);
        MenuWorld w(c.w, c.h);
        ASSERT_TRUE(w.reach("MenuScreen"));
        // Loaded before the selection is opened, so that the title measured below is the one of
        // this language.
        PluginLanguage::loadLanguage(std::string(c.lang));
        auto& screen = openWith(w, "gamemode spelling");
        engine::Rect banner = screen.menubar->boundsIn(nullptr);
        EXPECT_EQ(banner.y, Dimensions::TOP);
        // The banner is centred on the 1080-wide canvas, not on the visible part, so 540 holds for
        // each of the device shapes.
        EXPECT_EQ(banner.x + banner.w / 2, 540);
        // Each row starts 50 below the bottom of the one before it, and the first row 50 below the
        // banner. A banner ending at 300 with flags 100 high would put the rows at 350, 500 and so
        // on.
        double previousBottom = banner.y + banner.h;
        for (std::size_t r = 0; r < screen.langbuttons.size(); ++r) {
            engine::Rect flag = screen.langbuttons[r]->boundsIn(nullptr);
            EXPECT_EQ(flag.x, Dimensions::LEFT + 10);
            EXPECT_EQ(flag.y, previousBottom + 50);
            previousBottom = flag.y + flag.h;
            engine::Rect last = screen.difbuttons[r][3]->boundsIn(nullptr);
            EXPECT_LE(last.x + last.w, Dimensions::RIGHT);
        }
        engine::Rect back = screen.backbutton->boundsIn(nullptr);
        EXPECT_EQ(back.w, 150);
        EXPECT_EQ(back.h, 150);
        EXPECT_EQ(back.x, Dimensions::LEFT + 10);
        EXPECT_EQ(back.y + back.h, Dimensions::BOTTOM - 50);

        // The title: whole, inside what the screen shows, and at the style's size where it fits.
        auto& title = *screen.menubartext;
        EXPECT_EQ(title.text(), PluginLanguage::getTranslation("langselect.pickalanguageanddifficulty"));
        // With the left edge at 0 the title may use the whole canvas. Where the sides are cut off
        // it must leave 20 of the visible width free: a visible range from 96 to 982 allows 982 -
        // 96 - 20 = 866.
        EXPECT_LE(title.textWidth(), Dimensions::LEFT == 0 ? 1080 : Dimensions::RIGHT - Dimensions::LEFT - 20);
        if (std::string(c.lang) == "EN" && Dimensions::LEFT == 0) {
            EXPECT_EQ(title.textFormat().size, 80);
        }
        engine::Rect t = title.boundsIn(nullptr);
        // Text heights can be fractional, so the two middles are compared with half a unit of
        // slack.
        EXPECT_NEAR(t.y + t.h / 2, banner.y + banner.h / 2, 0.5);
        w.advance(300);
    }
}
