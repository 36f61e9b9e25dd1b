/*
 * Checks which part of a 1080 by 1920 canvas Dimensions reports as visible on screens of other
 * shapes. One test calls compute directly for a table of screens; the other lets init tie it to a
 * root node and counts the update events as that node joins the stage and the stage is resized.
 * The results are static fields, so both tests set W and H before anything is computed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../../support/ShellEnv.hpp"
#include "framework/SimpleGame.hpp"
#include "framework/SimpleGameEvent.hpp"
#include "framework/utils/Dimensions.hpp"

using tavlora::Dimensions;

namespace {

struct Row {
    int sw, sh;
    bool mobileFirst;
    int left, top, right, bottom;
    double scaleX;
};

TEST(DimensionsTest, WorkedValuesForTheGameCanvas) {
    testsupport::ShellEnv env;
    // Without mobile-first the larger ratio is the scale and the other axis is cropped: 1080x2340
    // gives max(1, 2340/1920) = 1.21875, so 1080/1.21875 = 886 units stay visible, from 96 to 982.
    // Mobile-first on 1536x2048 takes the smaller ratio, 1.0667, and shows 1440 units, 180 beyond
    // each side.
    const Row rows[] = {
        {1080, 1920, false, 0, 0, 1080, 1920, 1.0},
        {720, 1280, false, 0, 0, 1080, 1920, 0.6667},
        {1080, 2340, false, 96, 0, 982, 1920, 1.21875},
        {1440, 3200, false, 108, 0, 972, 1920, 1.6667},
        {1200, 1920, false, 0, 96, 1080, 1824, 1.1111},
        {1536, 2048, false, 0, 240, 1080, 1680, 1.4222},
        {1536, 2048, true, -180, 0, 1260, 1920, 1.0667},
        // 0.625 is not above two thirds: the tablet rule still applies.
        {1200, 1920, true, 0, 96, 1080, 1824, 1.1111},
    };
    for (const Row& r : rows) {
        Dimensions::W = 1080;
        Dimensions::H = 1920;
        Dimensions::ForceMobileFirst = r.mobileFirst;
        Dimensions::compute(r.sw, r.sh);
        SCOPED_TRACE(std::to_string(r.sw) + "x" + std::to_string(r.sh) + (r.mobileFirst ? " mobile-first" : ""));
        EXPECT_EQ(Dimensions::LEFT, r.left);
        EXPECT_EQ(Dimensions::TOP, r.top);
        EXPECT_EQ(Dimensions::RIGHT, r.right);
        EXPECT_EQ(Dimensions::BOTTOM, r.bottom);
        // The table rounds to four decimals, so 1.66667 against 1.6667 must still pass.
        EXPECT_NEAR(Dimensions::SCALEX, r.scaleX, 5e-5);
        // The centre stays that of the canvas, not the midpoint of the whole-number edges: (96 +
        // 982) / 2 would be 539.
        EXPECT_EQ(Dimensions::CENTERX, 540);
        EXPECT_EQ(Dimensions::CENTERY, 960);
        EXPECT_EQ(Dimensions::INNERWIDTH, r.right - r.left);
        EXPECT_EQ(Dimensions::INNERHEIGHT, r.bottom - r.top);
    }
}

TEST(DimensionsTest, ComputedWhenTheRootEntersTheStageAndAgainOnResize) {
    testsupport::ShellEnv env(testsupport::fixtures() / "shell", 1080, 2340);
    Dimensions::W = 1080;
    Dimensions::H = 1920;
    int updates = 0;
    tavlora::SimpleGame::events().subscribe(tavlora::SimpleGameEvent::DIMENSIONS_UPDATED,
                                            [&](engine::Event&) { ++updates; });
    auto root = std::make_shared<engine::Node>();
    Dimensions::init(*root);
    EXPECT_EQ(updates, 0);  // not on the stage yet
    env.stage->addChild(root);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Dimensions::LEFT, 96);
    EXPECT_EQ(Dimensions::RIGHT, 982);
    env.stage->resize(1536, 2048);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(Dimensions::TOP, 240);
    EXPECT_EQ(Dimensions::LEFT, 0);
    // Adding it again does not subscribe a second time.
    root->removeFromParent();
    env.stage->addChild(root);
    env.stage->resize(1080, 1920);
    // Re-adding and resizing together add one event; a doubled resize subscription would add two.
    EXPECT_EQ(updates, 3);
}

}  // namespace
