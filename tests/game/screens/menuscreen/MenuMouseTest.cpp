// Desktop: the menu, its carousel and the settings drop-down with a mouse. The events go in as
// SDL mouse events, the way the desktop window receives them.
#include <SDL.h>
#include <gtest/gtest.h>

#include "../../../support/MenuWorld.hpp"
#include "game/screens/menuscreen/GameStatics.hpp"

using namespace tavlora;
using menutest::MenuWorld;

namespace {

void mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}
void mouseMove(int x, int y, bool held) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = held ? SDL_BUTTON_LMASK : 0;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}
// Each pushed event reaches the game in the next frame.
void mouseSwipe(MenuWorld& w, int x1, int x2, int y) {
    mouseButton(SDL_MOUSEBUTTONDOWN, x1, y);
    w.advance(16);
    for (int i = 1; i <= 6; ++i) {
        mouseMove(x1 + (x2 - x1) * i / 6, y, true);
        w.advance(16);
    }
    mouseButton(SDL_MOUSEBUTTONUP, x2, y);
    w.advance(16);
}
void mouseClick(MenuWorld& w, int x, int y) {
    mouseButton(SDL_MOUSEBUTTONDOWN, x, y);
    mouseButton(SDL_MOUSEBUTTONUP, x, y);
    w.advance(16);
}
std::vector<double> xs(MenuWorld& w) {
    std::vector<double> v;
    for (auto& b : w.game->menuscreen->gamemodeContainer->gamemodeButtons) v.push_back(b->x());
    return v;
}

}  // namespace

TEST(MenuMouse, TheMouseSwipesClicksAndChoosesAsAFingerDoes) {
    MenuWorld w;   // 1080 x 1920: one screen pixel is one canvas unit
    ASSERT_TRUE(w.reach("MenuScreen"));
    auto& carousel = *w.game->menuscreen->gamemodeContainer;

    // Moving over the carousel without a button held drags nothing.
    for (int x = 700; x >= 400; x -= 50) {
        mouseMove(x, 700, false);
        w.advance(16);
    }
    EXPECT_EQ(xs(w), (std::vector<double>{-800, 0, 800}));
    EXPECT_FALSE(carousel.tweendx);

    // A swipe of 30 units to the left: the same slide as a finger's.
    mouseSwipe(w, 700, 670, 700);
    ASSERT_TRUE(carousel.tweendx);
    EXPECT_EQ(carousel.tweendx->dx, -770);
    w.advance(1100);
    EXPECT_EQ(carousel.centred().id, GameStatics::gamemode_multipicture);
    mouseSwipe(w, 400, 430, 700);
    w.advance(1100);
    EXPECT_EQ(carousel.centred().id, GameStatics::gamemode_spelling);

    // The settings button, then the drop-down's box and its German entry.
    engine::Rect settings = w.game->menuscreen->btn_settings->boundsIn(nullptr);
    mouseClick(w, static_cast<int>(settings.x + settings.w / 2), static_cast<int>(settings.y + settings.h / 2));
    ASSERT_TRUE(w.reach("SettingsScreen"));
    auto& dropdown = *w.game->settingsScreen->dropdownLanguage;
    engine::Rect box = dropdown.hitArea()->boundsIn(nullptr);
    mouseClick(w, static_cast<int>(box.x + box.w / 2), static_cast<int>(box.y + box.h / 2));
    w.advance(600);
    engine::Rect german = dropdown.list().getChildByName("menuitem2")->boundsIn(nullptr);
    mouseClick(w, static_cast<int>(german.x + german.w / 2), static_cast<int>(german.y + german.h / 2));
    w.advance(600);
    EXPECT_EQ(w.game->settingsScreen->uilang, "DE");
    EXPECT_EQ(dropdown.caption(), "Deutsch");

    // Back, and a click on the centred mode opens the language selection.
    engine::Rect back = w.game->settingsScreen->backbutton->boundsIn(nullptr);
    mouseClick(w, static_cast<int>(back.x + back.w / 2), static_cast<int>(back.y + back.h / 2));
    ASSERT_TRUE(w.reach("MenuScreen"));
    mouseClick(w, 540, 960);
    EXPECT_EQ(w.game->languageSelectScreen->gamemode, GameStatics::gamemode_spelling);
    EXPECT_TRUE(w.reach("LanguageSelectScreen"));
}
