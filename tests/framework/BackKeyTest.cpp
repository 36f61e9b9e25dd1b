#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/ShellEnv.hpp"
#include "engine/display/Shape.hpp"
#include "framework/BackKey.hpp"
#include "framework/SimpleGame.hpp"

using tavlora::SimpleGame;
using tavlora::SimpleScreen;

namespace {

struct Game : SimpleGame {
    Game() : SimpleGame(false) { initialize(); }
    void init() override {}
};

// A button as the screens make them: a named node holding a filled square, recording its taps.
std::shared_ptr<engine::Node> square(const std::string& name, double x, double y, std::vector<std::string>& taps) {
    auto b = std::make_shared<engine::Node>();
    b->name = name;
    auto s = engine::Shape::create();
    s->graphics().beginFill(0x336699, 1.0);
    s->graphics().drawRect(0, 0, 150, 150);
    s->graphics().endFill();
    b->addChild(s);
    b->setX(x);
    b->setY(y);
    b->events().subscribe(engine::events::TAP, [&taps, b = b.get()](engine::Event&) { taps.push_back(b->name); });
    return b;
}

struct BackKeyTest : ::testing::Test {
    testsupport::ShellEnv env;
    std::shared_ptr<Game> game;
    std::vector<std::string> taps;

    void SetUp() override {
        SimpleGame::plugins.clear();
        game = std::make_shared<Game>();
        game->screenchangeTimeout = 0;
        env.stage->addChild(game);
    }
    std::shared_ptr<SimpleScreen> show(std::vector<engine::Node::Ptr> children, bool asPopup = false) {
        auto s = std::make_shared<SimpleScreen>();
        for (auto& c : children) s->addChild(c);
        asPopup ? game->popup(s) : (void)game->displayscreen(s);
        env.turn();
        return s;
    }
};

TEST_F(BackKeyTest, EscapeAndTheAndroidBackKeyPressTheBackButtonOfTheScreenInFront) {
    show({square("button_back", 10, 1720, taps), square("other", 400, 400, taps)});
    for (const char* key : {"Escape", "AC Back", "Back"}) env.stage->keyDown(key);
    for (const char* key : {"Return", "a", "F11", "Escape "}) env.stage->keyDown(key);
    EXPECT_EQ(taps, (std::vector<std::string>{"button_back", "button_back", "button_back"}));

    // An open popup is in front: its back button is pressed, not the screen's.
    taps.clear();
    show({square("button_back", 900, 100, taps)}, true);
    env.stage->keyDown("Escape");
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(game->currentPopup->backButton()->x(), 900);
}

TEST_F(BackKeyTest, NoBackButtonNothingHiddenAndWhatCoversTheButtonTakesThePress) {
    // No back button (the menu): nothing is pressed.
    show({square("other", 10, 1720, taps)});
    env.stage->keyDown("Escape");
    EXPECT_TRUE(taps.empty());

    // A hidden back button is not pressed; the visible one is, whichever comes first.
    auto hidden = square("button_back", 10, 1720, taps);
    hidden->setVisible(false);
    auto visible = square("button_back", 900, 1720, taps);
    show({visible, hidden});
    env.stage->keyDown("Escape");
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(game->currentScreen->backButton(), visible.get());

    // A dimming overlay above the button takes the press, as it takes a finger's.
    taps.clear();
    auto dim = square("dim", 0, 0, taps);
    dim->setScaleX(1080 / 150.0);
    dim->setScaleY(1920 / 150.0);
    show({square("button_back", 10, 1720, taps), dim});
    env.stage->keyDown("Escape");
    EXPECT_EQ(taps, (std::vector<std::string>{"dim"}));
}

TEST_F(BackKeyTest, AKeyWhileAScreenIsOnItsWayInPressesItsBackButtonOnceItHasStarted) {
    // Still loading, then shown but not yet started: the keys meanwhile make one press, on the
    // new screen's back button, once it has started.
    game->screenchangeTimeout = 20;
    show({square("other", 10, 1720, taps)});
    auto next = std::make_shared<SimpleScreen>();
    next->addChild(square("button_back", 10, 1720, taps));
    next->background = "none";
    next->loader.appendImage("assets/pics/red.png", "red");
    game->preloadscreen(next);
    ASSERT_TRUE(game->screenChanging());
    env.stage->keyDown("Escape");
    env.stage->keyDown("Escape");
    ASSERT_TRUE(env.settle([&] { return game->currentScreen == next; }));
    env.stage->keyDown("Escape");
    EXPECT_TRUE(taps.empty());
    env.advance(30);
    EXPECT_FALSE(game->screenChanging());
    EXPECT_EQ(taps, (std::vector<std::string>{"button_back"}));

    // Started: a key is pressed at once, also where the double-tap shield covers the button.
    taps.clear();
    env.stage->pointerDown(env.stage->canvasToScreen().apply(engine::Point{85, 1795}));
    env.stage->pointerUp(env.stage->canvasToScreen().apply(engine::Point{85, 1795}));
    taps.clear();
    auto third = std::make_shared<SimpleScreen>();
    third->addChild(square("button_back", 10, 1720, taps));
    game->displayscreen(third);
    ASSERT_TRUE(game->doubleTapGuard().shield());
    env.advance(30);
    env.stage->keyDown("Escape");
    EXPECT_EQ(taps, (std::vector<std::string>{"button_back"}));
    // The shield stays for the finger.
    taps.clear();
    env.stage->pointerDown(env.stage->canvasToScreen().apply(engine::Point{85, 1795}));
    env.stage->pointerUp(env.stage->canvasToScreen().apply(engine::Point{85, 1795}));
    EXPECT_TRUE(taps.empty());
}

}  // namespace
