#include <gtest/gtest.h>

#include "../../support/UiTestEnv.hpp"
#include "engine/anim/Tweener.hpp"
#include "engine/display/Bitmap.hpp"
#include "engine/display/Shape.hpp"
#include "engine/display/TextField.hpp"
#include "game/util/RelPlacement.hpp"
#include "game/util/SpriteUtil.hpp"
#include "game/util/TweenTools.hpp"

using namespace tavlora;

namespace {

std::shared_ptr<engine::Shape> box(double w, double h, double x = 0, double y = 0) {
    auto s = engine::Shape::create();
    s->graphics().beginFill(0x3366cc);
    s->graphics().drawRect(0, 0, w, h);
    s->setPosition(x, y);
    return s;
}

struct Pose {
    double x, y, scale;
};
void expectPose(const engine::Node& n, Pose p) {
    EXPECT_DOUBLE_EQ(n.x(), p.x);
    EXPECT_DOUBLE_EQ(n.y(), p.y);
    EXPECT_DOUBLE_EQ(n.scaleX(), p.scale);
    EXPECT_DOUBLE_EQ(n.scaleY(), p.scale);
}

}  // namespace

TEST(SpriteUtil, SpriteHoldsAFreshBitmapOfTheLoadedPixelsOrStaysEmptyAndZeroSized) {
    uitest::UiTestEnv env;
    SimpleLoader loader("sprites");
    loader.appendImage("assets/multipicture/button_menu.png", "button_menu");
    ASSERT_TRUE(env.load(loader));

    auto sprite = SpriteUtil::CreateBmpSprite("menubutton", "button_menu", loader);
    EXPECT_EQ(sprite->name, "menubutton");
    ASSERT_EQ(sprite->numChildren(), 1);
    auto bmp = std::dynamic_pointer_cast<engine::Bitmap>(sprite->getChildAt(0));
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->x(), 0);
    EXPECT_EQ(bmp->y(), 0);
    auto loaded = loader.getImage("button_menu");
    EXPECT_NE(bmp, loaded);                                // its own node, so it can sit anywhere
    EXPECT_EQ(bmp->bitmapData(), loaded->bitmapData());   // over the same pixels
    EXPECT_EQ(sprite->width(), 240);
    EXPECT_EQ(sprite->height(), 110);

    env.console.clear();
    auto missing = SpriteUtil::CreateBmpSprite("flag_XX", "flag_nowhere", loader);
    EXPECT_EQ(missing->name, "flag_XX");
    EXPECT_EQ(missing->numChildren(), 0);
    EXPECT_EQ(missing->width(), 0);
    EXPECT_EQ(missing->height(), 0);
    EXPECT_TRUE(env.logged("null flag_nowhere flag_XX"));
    // Placement treats it as a zero-sized element: centring puts its origin on the point.
    RelPlacement::placeRelToXAndY(*missing, 540, 960, 4, 0, 4, 0);
    EXPECT_EQ(missing->x(), 540);
    EXPECT_EQ(missing->y(), 960);
}

TEST(SpriteUtil, ATapOnASpritesPictureNamesTheSprite) {
    // What a screen's tap handler sees: the sprite's name, or a caption "text" whose parent has it.
    uitest::UiTestEnv env;
    SimpleLoader loader("sprites");
    loader.appendImage("assets/multipicture/button_menu.png", "button_menu");
    ASSERT_TRUE(env.load(loader));
    auto screen = std::make_shared<engine::Node>();
    auto flag = SpriteUtil::CreateBmpSprite("flag_EN", "button_menu", loader);
    flag->setPosition(100, 100);
    auto answer = SpriteUtil::CreateBmpSprite("0", "button_menu", loader);
    answer->setPosition(100, 400);
    auto caption = engine::TextField::create();
    caption->name = "text";
    caption->setBoxSize(100, 50);
    answer->addChild(caption);
    screen->addChild(flag);
    screen->addChild(answer);
    env.stage().addChild(screen);

    std::vector<std::string> seen;
    screen->events().subscribe(engine::events::TAP, [&](engine::Event& e) {
        engine::Node* n = e.target;
        if (n->name == "text" && n->parent()) n = n->parent();
        seen.push_back(n->name);
    });
    env.tapAt({200, 150});   // the flag's picture
    env.tapAt({300, 480});   // the answer's picture beside its caption
    env.tapAt({120, 420});   // its caption
    EXPECT_EQ(seen, (std::vector<std::string>{"flag_EN", "0", "0"}));
}

TEST(SpriteUtil, ScaleCenteredMovesByTheTruncatedHalfOfTheLostSize) {
    struct Case {
        double w, h, scale, x, y;
    };
    // 301 x 101 at 0.5: the shift is 75.25 and 25.25, truncated.
    for (Case c : {Case{200, 100, 0.5, 50, 25}, Case{301, 101, 0.5, 75, 25}, Case{100, 50, 1.2, -10, -5}}) {
        auto n = box(c.w, c.h);
        SpriteUtil::ScaleCentered(*n, c.scale);
        expectPose(*n, {c.x, c.y, c.scale});

        auto tf = engine::TextField::create();
        tf->setBoxSize(c.w, c.h);
        SpriteUtil::ScaleTextFieldCentered(*tf, c.scale);
        expectPose(*tf, {c.x, c.y, c.scale});
    }
}

TEST(TweenTools, PressAnimationShrinksAboutTheCentreAndASecondTapWhileItRunsIsIgnored) {
    uitest::UiTestEnv env;
    auto button = box(240, 110, 100, 100);
    env.stage().addChild(button);

    EXPECT_TRUE(TweenTools::scaleCentered(button, 0.8, 0.1));
    env.advance(50);
    // The second tap of a double tap: ignored, nothing queued.
    EXPECT_FALSE(TweenTools::scaleCentered(button, 0.8, 0.1));
    env.advance(50);
    expectPose(*button, {124, 111, 0.8});   // 240 x 0.2 / 2 and 110 x 0.2 / 2 in
    env.advance(100);
    expectPose(*button, {100, 100, 1});
    env.advance(500);
    expectPose(*button, {100, 100, 1});     // no second shrink was waiting
    EXPECT_FALSE(engine::Tweener::global().isTweening(button.get()));

    // Once it has ended, the next tap animates again; about the origin this time.
    EXPECT_TRUE(TweenTools::scale(button, 0.9, 0.1));
    env.advance(100);
    expectPose(*button, {100, 100, 0.9});
    env.advance(100);
    expectPose(*button, {100, 100, 1});
}

TEST(TweenTools, ScaleCenteredFromHalfScaleShiftsByHalfOfWhatKeepsTheCentre) {
    uitest::UiTestEnv env;
    auto flag = box(150, 100, 200, 200);
    flag->setScale(0.5);   // drawn at 75 x 50
    env.stage().addChild(flag);

    ASSERT_TRUE(TweenTools::scaleCentered(flag, 0.6, 0.1, true, 1, 0.5));
    env.advance(100);
    // Offsets from the displayed size: trunc(75 x -0.1 / 2) = -3, trunc(50 x -0.1 / 2) = -2,
    // where keeping the centre would take -7.5 and -5.
    expectPose(*flag, {197, 198, 0.6});
    env.advance(100);
    expectPose(*flag, {200, 200, 0.5});
}

TEST(TweenTools, EndlessRepeatsRunUntilStopped) {
    uitest::UiTestEnv env;
    auto n = box(100, 100);
    env.stage().addChild(n);
    ASSERT_TRUE(TweenTools::scaleCentered(n, 0.8, 0.1, true, -1));
    env.advance(5000);
    EXPECT_TRUE(engine::Tweener::global().isTweening(n.get()));
    EXPECT_FALSE(TweenTools::scale(n, 0.5, 0.1));
    engine::Tweener::global().killTweensOf(n.get());
    EXPECT_TRUE(TweenTools::scale(n, 0.5, 0.1));
}
