// Every screen on every screen shape, with and without safe-area insets: what a screen places
// from the visible edges lies inside the part of the canvas the player sees clear of the insets,
// once the screen is shown and after its pictures and texts have arrived.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "../../support/MenuWorld.hpp"
#include "game/events/TavloraGameEvents.hpp"
#include "game/screens/GameCycleScreen.hpp"
#include "game/screens/LanguageSelectScreen.hpp"
#include "game/screens/SettingsScreen.hpp"
#include "game/screens/gameover/GameOverScreen.hpp"
#include "game/screens/menuscreen/MenuScreen.hpp"
#include "game/screens/statsscreen/StatsScreen.hpp"

using namespace tavlora;
using menutest::MenuWorld;

namespace {

// The layouts place in whole design units from edges cut to whole units (Dimensions), so an edge
// may lie up to one unit (about one device pixel) outside the exact one.
constexpr double SLACK = 1;

struct Shape {
    int w, h;
    engine::Insets insets;
    std::string label() const {
        std::ostringstream s;
        s << w << "x" << h << " insets " << insets.top << "/" << insets.right << "/" << insets.bottom << "/"
          << insets.left;
        return s.str();
    }
};

// Upright phones and a tablet, a desktop window and a phone held sideways; a notch and a home bar
// upright, the notch beside and the home bar below sideways, a tablet's status bar.
const Shape kShapes[] = {
    {1080, 1920, {}},
    {1080, 2340, {}},
    {1536, 2048, {}},
    {1920, 1080, {}},
    {2532, 1170, {}},
    {1080, 2340, {132, 0, 63, 0}},
    {1080, 1920, {72, 0, 0, 0}},
    {1536, 2048, {48, 0, 40, 0}},
    {2532, 1170, {0, 141, 63, 141}},
};

std::string describe(const engine::Rect& r) {
    std::ostringstream s;
    s << "x=" << r.x << " y=" << r.y << " w=" << r.w << " h=" << r.h;
    return s.str();
}

// The whole node inside `safe`, or (for a banner meant to run past the side edges of a narrow
// screen) only its top and bottom.
void expectInside(const engine::Node& n, const engine::Rect& safe, const std::string& what, bool sidesToo = true) {
    engine::Rect b = n.boundsIn(nullptr);
    // A one-line text in a box wider than the screen: the line itself, where its alignment puts it.
    if (auto* text = dynamic_cast<const SimpleTextField*>(&n); text && text->numLines() == 1) {
        const double line = std::min(b.w, text->textWidth() * b.w / text->width());
        switch (text->textFormat().align) {
            case engine::TextAlign::Center: b.x += (b.w - line) / 2; break;
            case engine::TextAlign::Right: b.x += b.w - line; break;
            default: break;
        }
        b.w = line;
    }
    SCOPED_TRACE(what + " (" + n.name + ") at " + describe(b) + ", safe " + describe(safe));
    EXPECT_GE(b.y, safe.y - SLACK);
    EXPECT_LE(b.y + b.h, safe.y + safe.h + SLACK);
    if (!sidesToo) return;
    EXPECT_GE(b.x, safe.x - SLACK);
    EXPECT_LE(b.x + b.w, safe.x + safe.w + SLACK);
}

// Every visible child of the screen but the named ones (full-canvas overlays, the menu's
// carousel) inside `safe`; those named as banners only top and bottom.
void expectChildrenInside(const engine::Node& screen, const engine::Rect& safe, const std::string& what,
                          const std::set<const engine::Node*>& banners = {},
                          const std::set<const engine::Node*>& skipped = {}) {
    int checked = 0;
    for (const auto& c : screen.children()) {
        if (!c->visible() || skipped.count(c.get()) || c->name == "overlay") continue;
        const engine::Rect b = c->boundsIn(nullptr);
        if (b.w <= 0 || b.h <= 0) continue;
        expectInside(*c, safe, what, banners.count(c.get()) == 0);
        ++checked;
    }
    EXPECT_GT(checked, 0) << what << ": nothing to check";
}

struct Visit {
    MenuWorld& w;
    engine::Rect safe() const { return w.rt->stage().fit().safe; }

    bool open(const char* event, const std::string& screen) {
        w.advance(300);
        SimpleGame::events().dispatch(event);
        return w.reach(screen);
    }

    void checkMenu() {
        auto& s = *w.game->menuscreen;
        // The background covers the canvas; the carousel runs past the sides by design; the logo
        // hangs above the carousel from the canvas centre, with 36 units of clear picture on top.
        expectChildrenInside(s, safe(), "menu", {},
                             {s.gamemodeContainer.get(), s.logo.get(), s.getChildByName("backgroundBMP").get()});
        expectInside(*s.btn_stats, safe(), "menu");
        expectInside(*s.btn_settings, safe(), "menu");
    }

    void checkSettings() {
        auto& s = *w.game->settingsScreen;
        // The drop-down's bounds hold its list, closed or open.
        expectChildrenInside(s, safe(), "settings", {s.banner.get()});
        // Its box beside its row's title, the row's middle for both.
        const engine::Rect title = s.languageTitle->boundsIn(nullptr), box = s.dropdownLanguage->box()->boundsIn(nullptr);
        EXPECT_NEAR(box.y + box.h / 2, title.y + title.h / 2, 1) << "box " << describe(box) << " title " << describe(title);
    }

    void checkStats() {
        auto& s = *w.game->statsScreen;
        expectChildrenInside(s, safe(), "statistics", {s.menubar.get()});
        for (const auto& flag : s.langbuttons) expectInside(*flag, safe(), "statistics flag");
    }

    void checkLanguages() {
        auto& s = *w.game->languageSelectScreen;
        expectChildrenInside(s, safe(), "language selection", {s.menubar.get()});
        // The back button below the last row, never over a flag or a level.
        const engine::Rect back = s.backbutton->boundsIn(nullptr);
        for (std::size_t r = 0; r < s.langbuttons.size(); ++r)
            for (const auto& n : {s.langbuttons[r], s.difbuttons[r].front()}) {
                const engine::Rect f = n->boundsIn(nullptr);
                EXPECT_TRUE(back.x >= f.x + f.w || back.x + back.w <= f.x || back.y >= f.y + f.h ||
                            back.y + back.h <= f.y)
                    << "back button " << describe(back) << " over " << n->name << " " << describe(f);
            }
    }

    void checkGame(GameCycleScreen& s, const std::string& what) {
        expectInside(*s.menubutton, safe(), what + ", menu button");
        expectChildrenInside(s, safe(), what);
    }

    void checkGameOver() {
        auto& s = *w.game->gameoverScreen;
        expectChildrenInside(s, safe(), "game over", {s.banner.get()});
    }

    void settings() {
        ASSERT_TRUE(open(TavloraGameEvents::GOTO_SETTINGSSCREEN, "SettingsScreen"));
        checkSettings();
        // Open, the list stays in view.
        w.tap(*w.game->settingsScreen->dropdownLanguage->hitArea());
        w.advance(600);
        checkSettings();
        w.tap(*w.game->settingsScreen->dropdownLanguage->hitArea());
        w.advance(600);
    }

    void stats() {
        ASSERT_TRUE(open(TavloraGameEvents::GOTO_STATSSCREEN, "StatsScreen"));
        w.advance(500);
        checkStats();
    }

    void languages() {
        w.game->languageSelectScreen->gamemode = "gamemode spelling";
        ASSERT_TRUE(open(TavloraGameEvents::GOTO_LANGUAGE, "LanguageSelectScreen"));
        checkLanguages();
    }

    // The mode's game, up to its first question, its help closed.
    void startGame(GameCycleScreen& s, const char* event) {
        s.workinglang = "DE";
        s.workingdifficulty = "1";
        ASSERT_TRUE(open(event, s.screenName()));
        checkGame(s, s.screenName() + " shown");
        w.tap(*s.help->GetOverlay());
        ASSERT_TRUE(w.settle([&] { return !s.waitingforclick; }));
    }

    // A game of the mode: as soon as it is shown (the help up), once the first question's pictures
    // are in, and after a decision's feedback has run; then back to the menu.
    void game(GameCycleScreen& s, const char* event) {
        startGame(s, event);
        checkGame(s, s.screenName() + " question");
        s.Decide(true);
        w.advance(2400);
        ASSERT_TRUE(w.settle([&] { return !s.waitingforclick; }));
        checkGame(s, s.screenName() + " second question");
        // The quit question opens over the game; the menu is reached as its "yes" would.
        w.tap(*s.menubutton);
        w.advance(300);
        ASSERT_TRUE(open(SimpleGameEvent::GOTO_MENU, "MenuScreen"));
    }

    void gameOver() {
        w.game->gameoverScreen->SetParameters("2", 65, "DE", "gamemode spelling", "13 / 7");
        ASSERT_TRUE(open(TavloraGameEvents::GOTO_GAMEOVER, "GameOverScreen"));
        w.advance(2000);
        checkGameOver();
    }
};

}  // namespace

TEST(EdgeControlsScene, EveryScreensEdgePlacedControlsLieInsideTheVisiblePartClearOfTheInsets) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.label());
        MenuWorld w(shape.w, shape.h);
        w.rt->stage().setSafeInsets(shape.insets);
        ASSERT_TRUE(w.reach("MenuScreen"));
        Visit v{w};
        v.checkMenu();
        v.settings();
        v.stats();
        v.languages();
        v.game(*w.game->spellingGameScreen, TavloraGameEvents::GOTO_SPELLINGGAME);
        v.game(*w.game->multiPictureGameScreen, TavloraGameEvents::GOTO_MULTIPICTURE);
        v.game(*w.game->flashCardGameScreen, TavloraGameEvents::GOTO_FLASHCARDGAME);
        v.gameOver();
    }
}

// The device turned, or the insets changed, while a screen shows: its controls follow at once,
// through every shape in turn (each screen built first on an upright 16:9 phone).
TEST(EdgeControlsScene, ControlsFollowATurnWhileTheirScreenShows) {
    MenuWorld w(1080, 1920);
    ASSERT_TRUE(w.reach("MenuScreen"));
    Visit v{w};
    struct Case {
        std::string what;
        std::function<void()> open, check;
    } cases[] = {
        {"menu", [&] { ASSERT_TRUE(v.open(SimpleGameEvent::GOTO_MENU, "MenuScreen")); }, [&] { v.checkMenu(); }},
        {"settings", [&] { ASSERT_TRUE(v.open(TavloraGameEvents::GOTO_SETTINGSSCREEN, "SettingsScreen")); },
         [&] { v.checkSettings(); }},
        {"statistics", [&] { v.stats(); }, [&] { v.checkStats(); }},
        {"language selection", [&] { v.languages(); }, [&] { v.checkLanguages(); }},
        {"spelling", [&] { v.startGame(*w.game->spellingGameScreen, TavloraGameEvents::GOTO_SPELLINGGAME); },
         [&] { v.checkGame(*w.game->spellingGameScreen, "spelling"); }},
        {"multipicture",
         [&] { v.startGame(*w.game->multiPictureGameScreen, TavloraGameEvents::GOTO_MULTIPICTURE); },
         [&] { v.checkGame(*w.game->multiPictureGameScreen, "multipicture"); }},
        {"flashcards", [&] { v.startGame(*w.game->flashCardGameScreen, TavloraGameEvents::GOTO_FLASHCARDGAME); },
         [&] { v.checkGame(*w.game->flashCardGameScreen, "flashcards"); }},
        {"game over", [&] { v.gameOver(); }, [&] { v.checkGameOver(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w.rt->stage().resize(1080, 1920);
        w.rt->stage().setSafeInsets({});
        c.open();
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(shape.label());
            w.rt->stage().resize(shape.w, shape.h);
            w.rt->stage().setSafeInsets(shape.insets);
            w.advance(100);
            c.check();
            // In a game, the next question too comes where the new edges want it.
            if (auto* game = dynamic_cast<GameCycleScreen*>(w.game->currentScreen.get())) {
                game->Decide(false);
                w.advance(2400);
                ASSERT_TRUE(w.settle([&] { return !game->waitingforclick; }));
                c.check();
            }
        }
    }
}
