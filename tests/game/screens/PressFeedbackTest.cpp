// The press feedback every button of the game gives: the click, and a shrink about the button's
// centre that plays back to where the button was.
#include <gtest/gtest.h>

#include <memory>

#include "../../support/Box.hpp"
#include "../../support/ResultsWorld.hpp"
#include "engine/anim/Tweener.hpp"
#include "engine/audio/SilentAudio.hpp"
#include "framework/SimpleGame.hpp"
#include "game/screens/PressFeedback.hpp"

using tavlora::PressFeedback;

TEST(PressFeedback, EveryPressClicksAndTheShrinkKeepsTheCentreWithoutStacking) {
    resultstest::ResultsWorld world;
    auto item = tavlora::SimpleGame::loader().getSound("button");
    ASSERT_TRUE(item);
    auto* click = dynamic_cast<engine::SilentSound*>(item->sound().get());
    ASSERT_TRUE(click);
    const int before = click->plays();

    auto button = std::make_shared<testsupport::Box>(200, 100);
    button->setPosition(300, 400);
    world.env.stage().addChild(button);
    PressFeedback::press(button);
    world.env.advance(static_cast<int>(PressFeedback::SECONDS * 1000));
    EXPECT_NEAR(button->scaleX(), PressFeedback::SCALE, 1e-9);
    EXPECT_NEAR(button->x() + button->width() / 2, 400, 1e-9);
    EXPECT_NEAR(button->y() + button->height() / 2, 450, 1e-9);
    // A second press while the first plays: heard, but no second shrink from the smaller size.
    PressFeedback::press(button);
    EXPECT_EQ(click->plays(), before + 2);
    world.env.advance(static_cast<int>(PressFeedback::SECONDS * 1000) + 20);
    EXPECT_FALSE(engine::Tweener::global().isTweening(button.get()));
    EXPECT_DOUBLE_EQ(button->scaleX(), 1);
    EXPECT_DOUBLE_EQ(button->x(), 300);
    EXPECT_DOUBLE_EQ(button->y(), 400);

    // The shrink alone makes no sound.
    PressFeedback::pulse(button);
    EXPECT_EQ(click->plays(), before + 2);
    EXPECT_TRUE(engine::Tweener::global().isTweening(button.get()));
}
