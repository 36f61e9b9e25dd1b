// The bars beside a fitted canvas take the colour of the background beside them, and darken with
// a game under its help or quit question.
#include <gtest/gtest.h>

#include "../../support/MenuWorld.hpp"
#include "engine/display/Stage.hpp"
#include "game/events/TavloraGameEvents.hpp"
#include "game/screens/BarColours.hpp"
#include "game/screens/DimOverlay.hpp"
#include "game/screens/GameCycleScreen.hpp"

using namespace tavlora;
using menutest::MenuWorld;

TEST(BarColoursScene, EachScreenColoursTheBarsAndAGameDarkensThemUnderItsOverlays) {
    MenuWorld w(1920, 1080);
    const engine::Stage& stage = w.rt->stage();
    // The load screen shows the game's own colour, the one the web page starts with.
    ASSERT_TRUE(w.settle([&] { return w.screen() == "LoadScreen"; }));
    EXPECT_EQ(stage.background(), w.game->stageBackground);
    ASSERT_TRUE(w.reach("MenuScreen"));
    EXPECT_EQ(stage.background(), BarColours::MENU_SKY);

    struct Case {
        const char* event;
        std::string screen;
        std::uint32_t colour;
    } cases[] = {
        {TavloraGameEvents::GOTO_STATSSCREEN, "StatsScreen", BarColours::STATISTICS_PAPER},
        {TavloraGameEvents::GOTO_SETTINGSSCREEN, "SettingsScreen", BarColours::BLUE},
        {SimpleGameEvent::GOTO_MENU, "MenuScreen", BarColours::MENU_SKY},
        {TavloraGameEvents::GOTO_LANGUAGE, "LanguageSelectScreen", BarColours::BLUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        w.advance(300);
        SimpleGame::events().dispatch(c.event);
        ASSERT_TRUE(w.reach(c.screen));
        EXPECT_EQ(stage.background(), c.colour);
    }

    // A first game opens under its help: dark bars until it is tapped away; the quit question
    // darkens them again, "no" brings the blue back.
    auto& game = *w.game->spellingGameScreen;
    w.advance(300);
    SimpleGame::events().dispatch(TavloraGameEvents::GOTO_SPELLINGGAME);
    ASSERT_TRUE(w.reach("SpellingGameScreen"));
    ASSERT_TRUE(game.help->shown());
    EXPECT_EQ(stage.background(), DimOverlay::dimmed(BarColours::BLUE));
    w.tap(*game.help->GetOverlay());
    EXPECT_EQ(stage.background(), BarColours::BLUE);
    ASSERT_TRUE(w.settle([&] { return !game.waitingforclick; }));
    w.tap(*game.menubutton);
    EXPECT_EQ(stage.background(), DimOverlay::dimmed(BarColours::BLUE));
    w.tap(*game.backoverlay->noButton());
    EXPECT_EQ(stage.background(), BarColours::BLUE);
    // Left with the question open: the next screen's colour, undimmed.
    w.tap(*game.menubutton);
    w.advance(300);
    SimpleGame::events().dispatch(TavloraGameEvents::GOTO_STATSSCREEN);
    ASSERT_TRUE(w.reach("StatsScreen"));
    EXPECT_EQ(stage.background(), BarColours::STATISTICS_PAPER);
}
