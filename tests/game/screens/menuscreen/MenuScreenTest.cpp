#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "../../../support/MenuWorld.hpp"
#include "framework/DoubleTapGuard.hpp"
#include "framework/plugins/PluginLanguage.hpp"
#include "game/screens/SoundBox.hpp"
#include "game/screens/menuscreen/GameStatics.hpp"

using namespace tavlora;
using menutest::MenuWorld;

namespace {

MenuGameModeContainer& carousel(MenuWorld& w) { return *w.game->menuscreen->gamemodeContainer; }

// The modes' x, in list order (flashcards, spelling, multipicture).
std::vector<double> xs(MenuWorld& w) {
    std::vector<double> v;
    for (auto& b : carousel(w).gamemodeButtons) v.push_back(b->x());
    return v;
}

std::string centred(MenuWorld& w) { return carousel(w).centred().id; }

}  // namespace

TEST(MenuScreen, BottomButtonsKeepTheirMarginFromTheVisibleEdgesOnEveryScreenShape) {
    struct Case {
        int w, h, left, right, top, bottom;
    } cases[] = {
        {1080, 1920, 0, 1080, 0, 1920},    // 16:9
        {1080, 2160, 60, 1020, 0, 1920},   // 18:9
        {1080, 2340, 96, 982, 0, 1920},    // 19.5:9
        {1440, 3200, 108, 972, 0, 1920},   // 20:9
        {1536, 2048, 0, 1080, 240, 1680},  // tablet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        MenuWorld w(c.w, c.h);
        ASSERT_TRUE(w.reach("MenuScreen"));
        ASSERT_EQ(Dimensions::LEFT, c.left);
        auto& menu = *w.game->menuscreen;
        engine::Rect stats = menu.btn_stats->boundsIn(nullptr), settings = menu.btn_settings->boundsIn(nullptr);
        EXPECT_DOUBLE_EQ(stats.x, c.left + 54);
        EXPECT_DOUBLE_EQ(settings.x + settings.w, c.right - 54);
        EXPECT_DOUBLE_EQ(stats.y + stats.h, c.bottom - 20);
        EXPECT_DOUBLE_EQ(settings.y + settings.h, c.bottom - 20);
        // The carousel at the canvas centre, spelling in the middle, the logo above it.
        EXPECT_EQ(xs(w), (std::vector<double>{-800, 0, 800}));
        EXPECT_EQ(centred(w), GameStatics::gamemode_spelling);
        engine::Rect card = carousel(w).gamemodeButtons[1]->boundsIn(nullptr);
        EXPECT_EQ(card.x + card.w / 2, 540);
        EXPECT_EQ(card.y + card.h / 2, 960);
        engine::Rect logo = menu.logo->boundsIn(nullptr);
        EXPECT_DOUBLE_EQ(logo.x, 540 - logo.w / 2);
        EXPECT_NEAR(logo.y + logo.h, 960 - 740 / 1.8, 1e-9);
    }
}

// On the menu the game holds one full-screen picture: the menu's background and the picture
// laid under the menu are one, and the load screen let its splash go.
TEST(MenuScreen, BackgroundAndThePictureUnderTheMenuAreOnePicture) {
    MenuWorld w(1080, 1920);
    ASSERT_TRUE(w.reach("MenuScreen"));
    auto& menu = *w.game->menuscreen;
    ASSERT_TRUE(menu.backgroundBMP->bitmapData());
    auto& holder = SimpleGame::backgroundholder();
    ASSERT_EQ(holder.numChildren(), 1);
    auto* shown = dynamic_cast<engine::Bitmap*>(holder.getChildAt(0).get());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->bitmapData(), menu.backgroundBMP->bitmapData());
    EXPECT_EQ(w.game->firstscreen->bmp, nullptr);
}

// A window resized or a device turned while the menu shows: the corner buttons follow the new
// visible edges (sideways, the part of the canvas a 3:4 screen shows), and back again.
TEST(MenuScreen, TheCornerButtonsFollowAResizeWhileTheMenuShows) {
    MenuWorld w(1080, 1920);
    ASSERT_TRUE(w.reach("MenuScreen"));
    auto& menu = *w.game->menuscreen;
    struct Case {
        int w, h, left, right, bottom;
    } cases[] = {{1920, 1080, 0, 1080, 1680}, {1080, 2340, 96, 982, 1920}, {1080, 1920, 0, 1080, 1920}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        w.rt->stage().resize(c.w, c.h);
        w.rt->advance(100);
        engine::Rect stats = menu.btn_stats->boundsIn(nullptr), settings = menu.btn_settings->boundsIn(nullptr);
        EXPECT_DOUBLE_EQ(stats.x, c.left + 54);
        EXPECT_DOUBLE_EQ(settings.x + settings.w, c.right - 54);
        EXPECT_DOUBLE_EQ(stats.y + stats.h, c.bottom - 20);
    }
}

TEST(MenuScreen, SwipesSlideLinearlyToTheNextModeAndTheCarouselNeverEnds) {
    MenuWorld w;
    ASSERT_TRUE(w.reach("MenuScreen"));
    auto& c = carousel(w);

    // A drag of 5 units or less moves nothing, and its release finds the centred mode: no slide.
    // (It starts on a side mode: on the centred one it would be a tap.)
    w.swipe(1000, 995);
    EXPECT_EQ(xs(w), (std::vector<double>{-800, 0, 800}));
    EXPECT_FALSE(c.tweendx);

    // 30 units to the left: the modes follow the finger, then the right one slides to the centre
    // over one second (770 units at 770 per second), linearly.
    w.swipe(700, 670);
    EXPECT_EQ(xs(w), (std::vector<double>{-830, -30, 770}));
    ASSERT_TRUE(c.tweendx);
    EXPECT_EQ(c.tweendx->dx, -770);
    w.advance(500);
    EXPECT_NEAR(c.tweendx->current, 385, 20);
    w.advance(520);
    EXPECT_FALSE(c.tweendx);
    EXPECT_EQ(centred(w), GameStatics::gamemode_multipicture);
    // Flashcards passed the left border and came back on the right, 800 units on.
    EXPECT_EQ(xs(w), (std::vector<double>{800, -800, 0}));

    // Leftward on and on, then rightward: every mode comes round in turn, spaced 800 apart.
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        w.swipe(700, 670);
        w.advance(1100);
        seen.push_back(centred(w));
    }
    for (int i = 0; i < 4; ++i) {
        w.swipe(400, 430);
        w.advance(1100);
        seen.push_back(centred(w));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"gamemode flashcards", "gamemode spelling", "gamemode multipicture",
                                              "gamemode flashcards", "gamemode multipicture", "gamemode spelling",
                                              "gamemode flashcards", "gamemode multipicture"}));
    auto v = xs(w);
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<double>{-800, 0, 800}));
}

TEST(MenuScreen, ATapActsOnlyOnTheCentredModeOfACarouselAtRest) {
    MenuWorld w;
    ASSERT_TRUE(w.reach("MenuScreen"));
    auto& c = carousel(w);

    // A side mode.
    w.tapAt(1000, 960);
    w.advance(300);
    EXPECT_EQ(w.screen(), "MenuScreen");

    // During a slide (the tap's press stops it; its release snaps again).
    w.swipe(700, 670);
    w.advance(200);
    ASSERT_TRUE(c.tweendx);
    w.tapAt(540, 960);
    w.advance(1500);
    EXPECT_EQ(w.screen(), "MenuScreen");
    EXPECT_TRUE(w.busEvents.empty());
    EXPECT_EQ(centred(w), GameStatics::gamemode_spelling);   // it was still nearer than multipicture

    // The centred one at rest: the mode is stored, reported and the language selection opens.
    w.tapAt(540, 960);
    EXPECT_EQ(w.game->languageSelectScreen->gamemode, GameStatics::gamemode_spelling);
    EXPECT_EQ(w.events().back(), "MainMenu|MainMenuPlayClick|gamemode spelling");
    EXPECT_EQ(w.busEvents, (std::vector<std::string>{"GotoLanguageSelect"}));
    EXPECT_TRUE(w.reach("LanguageSelectScreen"));
}

TEST(MenuScreen, BottomButtonsReportAndNavigateAndTheMenuHandlesNoKey) {
    MenuWorld w;
    ASSERT_TRUE(w.reach("MenuScreen"));
    w.rt->stage().keyDown("Back");
    w.rt->stage().keyDown("Escape");
    w.advance(100);
    EXPECT_EQ(w.screen(), "MenuScreen");

    w.tap(*w.game->menuscreen->btn_stats);
    EXPECT_EQ(w.busEvents, (std::vector<std::string>{"GotoStats"}));
    EXPECT_EQ(w.events().back(), "MainMenu|HighscoresScreenClick|");
    ASSERT_TRUE(w.reach("StatsScreen"));
    SimpleGame::events().dispatch("GotoMenu");
    ASSERT_TRUE(w.reach("MenuScreen"));
    w.busEvents.clear();
    w.tap(*w.game->menuscreen->btn_settings);
    EXPECT_EQ(w.busEvents, (std::vector<std::string>{"GotoSettings"}));
    EXPECT_EQ(w.events().back(), "MainMenu|InGameMenuClick|");
    ASSERT_TRUE(w.reach("SettingsScreen"));
    // Page views of the menu's showing: the class name first, then its own.
    auto pv = w.pageviews();
    ASSERT_GE(pv.size(), 2u);
    EXPECT_EQ(pv[0], "MenuScreen");
    EXPECT_EQ(pv[1], "MainMenu");
}

TEST(MenuScreen, ABackKeySoonAfterTheTapThatOpensAScreenLeavesThatScreenAgain) {
    // The statistics' back button lies where the finger opened them, under the double-tap
    // shield; the settings' does not. Either screen may still be loading, or shown but not yet
    // started, when the key comes: the key is answered as soon as it can be.
    MenuWorld w;
    ASSERT_TRUE(w.reach("MenuScreen"));
    for (const char* name : {"StatsScreen", "SettingsScreen"}) {
        SCOPED_TRACE(name);
        auto& menu = *w.game->menuscreen;
        const engine::Node& button = std::string(name) == "StatsScreen" ? static_cast<const engine::Node&>(*menu.btn_stats)
                                                                       : *menu.btn_settings;
        // The first visit: the key while the screen's pictures are still loading.
        w.busEvents.clear();
        w.tap(button);
        ASSERT_NE(w.screen(), name);
        w.rt->stage().keyDown("Escape");
        EXPECT_TRUE(w.settle([&] { return w.busEvents.size() == 2; }));
        EXPECT_EQ(w.busEvents.back(), "GotoMenu");
        if (w.busEvents.back() != "GotoMenu") SimpleGame::events().dispatch("GotoMenu");
        ASSERT_TRUE(w.reach("MenuScreen"));
        w.advance(DoubleTapGuard::WINDOW_MS);

        // Loaded from now on: shown at once, started 20 ms later, the shield up for 300 ms.
        for (std::int64_t after : {0, 10, 30, 100, 250}) {
            SCOPED_TRACE(after);
            w.busEvents.clear();
            w.tap(button);
            ASSERT_EQ(w.screen(), name);
            w.advance(after);
            EXPECT_TRUE(w.game->doubleTapGuard().shield());
            w.rt->stage().keyDown("Escape");
            w.advance(50);
            EXPECT_EQ(w.busEvents.back(), "GotoMenu");
            if (w.busEvents.back() != "GotoMenu") SimpleGame::events().dispatch("GotoMenu");
            ASSERT_TRUE(w.reach("MenuScreen"));
            w.advance(DoubleTapGuard::WINDOW_MS);
        }
    }
}

TEST(MenuScreen, TheModeNamesShareOneSizeInEveryInterfaceLanguage) {
    // German "Rechtschreibung" must shrink to keep clear of its card's edges; its neighbours,
    // names of modes too, take its size.
    MenuWorld w;
    ASSERT_TRUE(w.reach("MenuScreen"));
    for (const char* code : {"NL", "EN", "DE", "DK", "FR", "SE", "ES"}) {
        SCOPED_TRACE(code);
        PluginLanguage::loadLanguage(std::string(code));
        carousel(w).activate();
        const auto& cards = carousel(w).gamemodeButtons;
        const double size = cards.front()->text->textFormat().size;
        for (const auto& card : cards) {
            const auto& t = *card->text;
            EXPECT_EQ(t.textFormat().size, size) << t.text();
            EXPECT_LE(t.textWidth(), t.boxWidth() - 2 * MenuGameModeButton::LABEL_PADDING) << t.text();
        }
    }
    PluginLanguage::loadLanguage(std::string("EN"));
}

TEST(MenuScreen, FirstTickAfterActivationAdvancesTheSlideByOneMillisecond) {
    MenuWorld w;
    ASSERT_TRUE(w.reach("MenuScreen"));
    auto& menu = *w.game->menuscreen;
    auto& c = carousel(w);
    c.press(700);
    c.drag(650);
    c.release(650);   // 50 units to the left: multipicture, 750 units away, is next
    ASSERT_TRUE(c.tweendx);
    menu.lastframe = -1;
    menu.frameTick();
    EXPECT_DOUBLE_EQ(c.tweendx->current, 0.75);   // 750 units per second for 1 ms
}

TEST(MenuScreen, MusicPlaysOnlyWhileTheMenuIsActiveAndTheSettingsScreenIsSilent) {
    MenuWorld w;
    ASSERT_TRUE(w.reach("MenuScreen"));
    auto& sound = SoundBox::instance();
    EXPECT_EQ(sound.currentmusic, std::optional<std::string>("main_menu"));

    // Music off and on again in the settings: nothing plays there, the menu starts it again.
    w.tap(*w.game->menuscreen->btn_settings);
    ASSERT_TRUE(w.reach("SettingsScreen"));
    EXPECT_FALSE(sound.currentmusic);
    auto& settings = *w.game->settingsScreen;
    w.tap(*settings.musicSwitch.background);
    w.tap(*settings.musicSwitch.knob);
    EXPECT_TRUE(settings.musicOn);
    EXPECT_FALSE(sound.currentmusic);
    w.tap(*settings.backbutton);
    ASSERT_TRUE(w.reach("MenuScreen"));
    EXPECT_EQ(sound.currentmusic, std::optional<std::string>("main_menu"));

    // Music off: the menu stays silent.
    w.tap(*w.game->menuscreen->btn_settings);
    ASSERT_TRUE(w.reach("SettingsScreen"));
    w.tap(*settings.musicSwitch.background);
    w.tap(*settings.backbutton);
    ASSERT_TRUE(w.reach("MenuScreen"));
    EXPECT_FALSE(sound.musicOn);
    EXPECT_FALSE(sound.currentmusic);
}

TEST(MenuScreen, TheFirstShowingAppliesTheStoredInterfaceLanguage) {
    MenuWorld w(1080, 1920, {}, [](const std::filesystem::path& data) {
        std::ofstream(data / "SaveState.dat", std::ios::binary) << "musicOn:1\r\neffectsOn:1\r\nuilang:SE\r\n";
    });
    ASSERT_TRUE(w.reach("MenuScreen"));
    EXPECT_EQ(PluginLanguage::iso, "SE");
    EXPECT_EQ(carousel(w).gamemodeButtons[2]->text->text(), "Flervalsbilder");
}

TEST(MenuScreen, ADoubleTapThatChangesTheScreenDoesNotPressWhatTheNewScreenHasUnderTheFinger) {
    MenuWorld w;
    ASSERT_TRUE(w.reach("MenuScreen"));
    const engine::Rect stats = w.game->menuscreen->btn_stats->boundsIn(nullptr);
    const double sx = stats.x + stats.w / 2, sy = stats.y + stats.h / 2;

    // The centred mode double-tapped: the language selection, and no game in the language and
    // level that lie under the finger there.
    w.tapAt(540, 960);
    w.advance(100);
    w.tapAt(540, 960);
    w.advance(1000);
    EXPECT_EQ(w.screen(), "LanguageSelectScreen");
    EXPECT_EQ(w.busEvents, (std::vector<std::string>{"GotoLanguageSelect"}));

    // "Back" double-tapped: the menu, not the statistics button under the finger.
    auto& back = *w.game->languageSelectScreen->backbutton;
    const engine::Rect b = back.boundsIn(nullptr);
    w.tapAt(b.x + b.w / 2, b.y + b.h / 2);
    w.advance(150);
    w.tapAt(b.x + b.w / 2, b.y + b.h / 2);
    w.advance(500);
    EXPECT_EQ(w.screen(), "MenuScreen");

    // A tap elsewhere at once, and one on the same spot after a double tap's time, act as usual.
    w.busEvents.clear();
    w.tapAt(540, 960);
    ASSERT_TRUE(w.reach("LanguageSelectScreen"));
    w.tap(back);
    w.advance(20);
    w.tap(*w.game->menuscreen->btn_settings);
    EXPECT_EQ(w.busEvents, (std::vector<std::string>{"GotoLanguageSelect", "GotoMenu", "GotoSettings"}));
    ASSERT_TRUE(w.reach("SettingsScreen"));
    w.tap(*w.game->settingsScreen->backbutton);
    w.advance(DoubleTapGuard::WINDOW_MS + 20);
    w.tapAt(sx, sy);
    EXPECT_EQ(w.busEvents.back(), "GotoStats");
}

TEST(MenuScreen, TheMenuWantsFramesOnlyWhileItSlidesAndALongRestDoesNotJumpTheSlide) {
    MenuWorld w;
    ASSERT_TRUE(w.reach("MenuScreen"));
    w.advance(2000);  // the arrival's tweens end
    auto& scheduler = engine::Scheduler::global();
    auto& menu = *w.game->menuscreen;
    auto& c = carousel(w);
    EXPECT_FALSE(scheduler.wantsFrames()) << "a menu at rest lets the loop sleep";

    // After a long sleep the press that starts a slide comes many seconds after the last tick:
    // the slide still starts with one frame's step, not with the whole gap.
    menu.frameTick();
    menu.lastframe -= 5000;
    c.press(700);
    c.drag(650);
    c.release(650);
    ASSERT_TRUE(c.tweendx);
    EXPECT_TRUE(scheduler.wantsFrames());
    menu.frameTick();
    EXPECT_DOUBLE_EQ(c.tweendx->current, 0.75 * 17);
    w.advance(1100);
    EXPECT_FALSE(c.tweendx);
    EXPECT_FALSE(scheduler.wantsFrames());
}
