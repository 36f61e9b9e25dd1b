/*
 * Checks the loading screen on a test stage and in a real headless runtime. On the stage the tests
 * follow the progress text, the layout and how the splash goes and comes back; in the runtime they
 * look at which frame first holds the splash and which the text. The progress comes from
 * SimpleGame's main queue, which the tests share with the screen. A screen is added to the stage
 * and then activated, and it is deactivated before it is removed.
 */
#include <gtest/gtest.h>

#include "../../support/ShellEnv.hpp"
#include "../../support/TempDir.hpp"
#include "engine/Runtime.hpp"
#include "engine/assets/AssetQueue.hpp"
#include "framework/SimpleGame.hpp"
#include "game/screens/LoadScreen.hpp"

using tavlora::LoadScreen;
using tavlora::SimpleGame;

namespace {

// Sets the canvas size before the screen is built, because the expected positions are worked out
// from 1080 by 1920. The environment is declared before the screen, so the fixture lets go of the
// screen first.
struct LoadScreenTest : ::testing::Test {
    testsupport::ShellEnv env;
    std::shared_ptr<LoadScreen> screen;
    void SetUp() override {
        tavlora::Dimensions::W = 1080;
        tavlora::Dimensions::H = 1920;
        screen = std::make_shared<LoadScreen>();
        env.stage->addChild(screen);
        screen->activate();
    }
};

TEST_F(LoadScreenTest, ProgressTextFollowsSingleItemsOfTheMainQueue) {
    auto& main = SimpleGame::loader();
    main.appendText("assets/text/one.txt", "one");   // 5 bytes
    main.appendText("assets/text/two.txt", "two");   // 10 bytes
    EXPECT_EQ(screen->tf->text(), "Loading..");

    std::vector<std::string> seen;
    // The screen was activated in SetUp and so listens already; its text is expected to be up to
    // date when this later listener reads it.
    auto sub = main.events().subscribe(engine::events::CHILD_COMPLETE, [&](engine::Event&) {
        seen.push_back(screen->tf->text());
        EXPECT_EQ(screen->tf->text(), LoadScreen::progressText(main.bytesLoaded(), main.bytesTotal()));
    });
    bool done = false;
    main.events().once(engine::events::COMPLETE, [&](engine::Event&) { done = true; });
    main.load();
    ASSERT_TRUE(env.settle([&] { return done; }));
    // This has to stop the test on failure, because the next two checks index into the list.
    ASSERT_EQ(seen.size(), 2u);
    // The exact figure of the first item was compared with the queue's own byte counts in the
    // listener, so here it only has to differ from the starting text. After the second item all 15
    // bytes are in, hence 100%.
    EXPECT_NE(seen[0], "Loading..");
    EXPECT_EQ(seen[1], "Loading 100%");

    // A nested queue completing changes nothing.
    main.events().unsubscribe(sub);
    // With everything loaded, working the text out again would give 100%, so 42% survives only if
    // the event is ignored.
    screen->tf->setText("Loading 42%");
    // The event carries an item that is itself a queue, which sets it apart from the single files
    // above.
    engine::Event nested(engine::events::CHILD_COMPLETE, engine::AssetItem::Ptr(engine::AssetQueue::create()));
    main.events().dispatch(nested);
    EXPECT_EQ(screen->tf->text(), "Loading 42%");
}

TEST(LoadScreenTextTest, PercentageIsRoundedToTheNearestWholeNumber) {
    struct Case {
        std::int64_t loaded, total;
        const char* text;
    };
    // Halves go up: 1 of 200 is 0.5% and shows as 1%, 199 of 200 is 99.5% and shows as 100%. The
    // text can therefore say 100% shortly before the last bytes are in.
    for (Case c : {Case{1, 3, "Loading 33%"}, Case{2, 3, "Loading 67%"}, Case{1, 200, "Loading 1%"},
                   Case{199, 200, "Loading 100%"}, Case{0, 10, "Loading 0%"}, Case{10, 10, "Loading 100%"}})
        EXPECT_EQ(LoadScreen::progressText(c.loaded, c.total), c.text) << c.loaded << "/" << c.total;
}

TEST_F(LoadScreenTest, SplashCentredAndTextBelowTheMiddle) {
    // The picture arrives some time after the activation, so its size and place are read only once
    // the pixels are there.
    ASSERT_TRUE(env.settle([&] { return screen->bmp->bitmapData() != nullptr; }));
    EXPECT_EQ(screen->bmp->width(), 600);
    // A picture 600 wide on a canvas of 1080 leaves (1080 - 600) / 2 = 240 on either side.
    EXPECT_EQ(screen->bmp->x(), 240);
    EXPECT_EQ(screen->bmp->y(), 0);
    EXPECT_TRUE(screen->bmp->smoothing());

    const auto& tf = *screen->tf;
    const auto& f = tf.format();
    EXPECT_EQ(f.font, "Dimbo Regular");
    EXPECT_EQ(f.size, 108);
    EXPECT_EQ(f.color, 0x074371u);
    EXPECT_TRUE(f.bold);
    EXPECT_EQ(f.align, engine::TextAlign::Center);
    EXPECT_TRUE(tf.embedFonts());
    EXPECT_EQ(tf.width(), 1080);
    EXPECT_DOUBLE_EQ(tf.height(), tf.textHeight() + 4);
    EXPECT_EQ(tf.x(), 0);
    // Three quarters of the free height lie above the text. A field 124 high would stand at (1920
    // - 124) * 0.75 = 1347.
    EXPECT_DOUBLE_EQ(tf.y(), (1920 - tf.height()) * 0.75);
    // Children: the splash under the text.
    EXPECT_EQ(screen->getChildIndex(screen->bmp.get()), 0);
    EXPECT_EQ(screen->getChildIndex(screen->tf.get()), 1);
}

TEST_F(LoadScreenTest, SplashGoesWhenTheScreenLeavesAndComesBackWithIt) {
    ASSERT_TRUE(env.settle([&] { return screen->bmp->bitmapData() != nullptr; }));
    // A weak pointer, since a shared one held by the test would itself keep the pixels alive and
    // the check for expiry below could not pass.
    std::weak_ptr<const engine::BitmapData> pixels = screen->bmp->bitmapData();
    screen->deactivate();
    env.stage->removeChild(screen.get());
    EXPECT_EQ(screen->bmp, nullptr);
    EXPECT_EQ(screen->getChildByName("splash"), nullptr);
    EXPECT_TRUE(pixels.expired());  // nothing holds the full-screen picture any more
    // Only the picture is given up; the text field stays with the screen for the next showing.
    ASSERT_NE(screen->tf, nullptr);

    // Shown again: the splash is back under the text, placed as at first.
    env.stage->addChild(screen);
    screen->activate();
    // The bitmap node is back as soon as activate returns, while its pixels follow later. The node
    // is checked first because the wait below dereferences it.
    ASSERT_NE(screen->bmp, nullptr);
    ASSERT_TRUE(env.settle([&] { return screen->bmp->bitmapData() != nullptr; }));
    EXPECT_EQ(screen->getChildIndex(screen->bmp.get()), 0);
    EXPECT_EQ(screen->getChildIndex(screen->tf.get()), 1);
    EXPECT_EQ(screen->bmp->x(), 240);
    EXPECT_EQ(screen->bmp->width(), 600);
}

}  // namespace

namespace {

TEST(LoadScreenLateTest, ItemsThatEndedBeforeTheFirstActivationShowAtOnce) {
    testsupport::ShellEnv env;
    auto& main = SimpleGame::loader();
    main.appendText("assets/text/one.txt", "one");
    // A file that cannot be loaded must count as ended too, or the queue would never complete and
    // the wait below would fail.
    main.appendText("assets/text/missing.txt", "missing");
    bool done = false;
    main.events().once(engine::events::COMPLETE, [&](engine::Event&) { done = true; });
    main.load();
    ASSERT_TRUE(env.settle([&] { return done; }));
    // Built only after the queue has completed, so no item event is left to set the text;
    // activation has to take it from the queue's counters.
    auto screen = std::make_shared<LoadScreen>();
    env.stage->addChild(screen);
    screen->activate();
    EXPECT_EQ(screen->tf->text(), LoadScreen::progressText(main.bytesLoaded(), main.bytesTotal()));
    EXPECT_NE(screen->tf->text(), "Loading..");
}

}  // namespace

namespace {

// A real headless runtime (with or without the platform's stand-in) showing a fresh load screen.
struct StartWorld {
    std::filesystem::path dataDir;
    std::unique_ptr<engine::Runtime> rt;
    std::shared_ptr<LoadScreen> screen;
    StartWorld(const std::string& tag, bool standIn) : dataDir(testsupport::freshDir(tag)) {
        auto config = engine::RuntimeConfig::virtualHeadless(dataDir, TAVLORA_SOURCE_DIR);
        // Has to be set before the runtime is created from this configuration.
        config.startUpStandIn = standIn;
        rt = engine::Runtime::create(config);
        // SimpleGame keeps state for the whole class. It is reset here and again in the
        // destructor, so that neither earlier nor later tests mix with this one.
        SimpleGame::resetClassState();
        tavlora::Dimensions::W = 1080;
        tavlora::Dimensions::H = 1920;
        screen = std::make_shared<LoadScreen>();
        rt->stage().addChild(screen);
        screen->activate();
    }
    // Takes things down from the top: the stage drops its children, the class state is reset, the
    // screen is released and only then the runtime goes. The folder is deleted last, and the error
    // code keeps a failed delete from throwing out of a destructor.
    ~StartWorld() {
        rt->stage().removeChildren();
        SimpleGame::resetClassState();
        screen.reset();
        rt.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
};

// Where the platform's stand-in covers the game (the web page), the first frame at the start is
// the splash alone (laying the text out first held that frame up); the text comes, placed, on
// the next turn, which makes the start-up picture whole. Shown again later, the screen has its
// text at once. Without a stand-in the text is in the first frame (below).
TEST(LoadScreenStartTest, FirstFrameIsTheSplashAndTheTextComesOnTheNextTurn) {
    StartWorld w("loadscreen-start", true);
    auto& rt = w.rt;
    auto& screen = w.screen;
    rt->runFrame();
    ASSERT_GE(rt->firstFrameMs(), 0);
    ASSERT_NE(screen->getChildByName("splash"), nullptr);
    EXPECT_NE(screen->bmp->bitmapData(), nullptr);
    EXPECT_EQ(screen->getChildByName("loadingtext"), nullptr);
    // A negative time means that the moment has not come yet: the first frame has its time by now,
    // the complete start-up picture does not.
    EXPECT_LT(rt->startUpPictureMs(), 0);

    rt->runFrame();
    ASSERT_EQ(screen->getChildByName("loadingtext").get(), screen->tf.get());
    EXPECT_EQ(screen->getChildIndex(screen->tf.get()), 1);
    EXPECT_EQ(screen->tf->text(), "Loading..");
    EXPECT_DOUBLE_EQ(screen->tf->y(), (1920 - screen->tf->height()) * 0.75);
    EXPECT_GE(rt->startUpPictureMs(), rt->firstFrameMs());

    screen->deactivate();
    rt->stage().removeChild(screen.get());
    // A second screen in the same runtime finds the start over, so its text must be there right
    // after activate, without a frame in between. It is declared after w and is therefore released
    // before the runtime is taken down.
    auto again = std::make_shared<LoadScreen>();
    rt->stage().addChild(again);
    again->activate();
    EXPECT_EQ(again->getChildByName("loadingtext").get(), again->tf.get());
}

TEST(LoadScreenStartTest, WithoutAStandInTheFirstFrameHasTheText) {
    StartWorld w("loadscreen-start-bare", false);
    w.rt->runFrame();
    EXPECT_EQ(w.screen->getChildByName("loadingtext").get(), w.screen->tf.get());
    EXPECT_DOUBLE_EQ(w.screen->tf->y(), (1920 - w.screen->tf->height()) * 0.75);
    // The first frame already held splash and text, so both moments fall together.
    EXPECT_EQ(w.rt->startUpPictureMs(), w.rt->firstFrameMs());
}

}  // namespace
