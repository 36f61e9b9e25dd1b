/*
 * Exercises the start of the game from the construction of Main to its initialisation. The
 * constructor stacks the layers, fills the load queue and reads the advertising switch; joining
 * the stage shows the first screen, and initialisation follows once loading is done and a minimum
 * time has passed. The tests drive time by hand, through the shell environment or frame by frame
 * through a headless runtime. Main and SimpleGame keep static state, which the runtime test resets
 * before and after its game.
 */
#include <gtest/gtest.h>

#include "../support/ShellEnv.hpp"
#include "../support/TempDir.hpp"
#include "engine/Runtime.hpp"
#include "engine/assets/AssetQueue.hpp"
#include "framework/plugins/PluginConfig.hpp"
#include "framework/utils/DebugLogHttp.hpp"
#include "framework/utils/Dimensions.hpp"
#include "game/Main.hpp"

using tavlora::Main;
using tavlora::SimpleGame;

namespace {

TEST(MainTest, StartUpShowsTheLoadScreenThenInitialisesAfterTheMinimum) {
    testsupport::ShellEnv env(testsupport::fixtures() / "shell", 1080, 2340);
    auto game = std::make_shared<Main>();
    EXPECT_EQ(Main::instance, game.get());
    EXPECT_TRUE(SimpleGame::bgActivateBeforeAdd);
    EXPECT_EQ(game->screenchangeTimeout, 0);
    EXPECT_FALSE(tavlora::DebugLogHttp::enabled);
    EXPECT_TRUE(game->showAds);
    // Layers, bottom to top.
    ASSERT_EQ(game->numChildren(), 3);
    EXPECT_EQ(game->getChildAt(0).get(), &SimpleGame::backgroundholder());
    EXPECT_EQ(game->getChildAt(1).get(), &game->screenholder());
    EXPECT_EQ(game->getChildAt(2).get(), &game->overlayholder());
    // The menu's logo and button queues, the global assets, then what the plug-ins queue.
    auto& main = SimpleGame::loader();
    // An assert, not an expectation, because the lines below index the queue up to item 9.
    ASSERT_GE(main.numChildren(), 10);
    const auto& items = main.queue()->children();
    EXPECT_EQ(items[0]->name(), main.fullName("menu_logo"));
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(items[i]->kind(), engine::AssetKind::Queue) << i;
    EXPECT_EQ(items[4], main.getText("worddb"));
    EXPECT_EQ(items[9]->name(), main.fullName(tavlora::PluginConfig::url));
    EXPECT_EQ(items[9]->kind(), engine::AssetKind::Xml);
    EXPECT_TRUE(items[9]->options().noCache);
    // Sounds are looked up by name, so their place in the queue is left open; the menu music must
    // loop while the button sound must not.
    auto music = main.queue()->getChild(main.soundName("main_menu"));
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->options().loopForever);
    EXPECT_FALSE(main.queue()->getChild(main.soundName("button"))->options().loopForever);

    // Construction alone only queues assets; no screen is current until the game joins the stage.
    EXPECT_EQ(game->currentScreen, nullptr);
    env.stage->addChild(game);
    EXPECT_EQ(tavlora::Dimensions::LEFT, 96);   // computed for the tall screen
    EXPECT_EQ(game->currentScreen, game->firstscreen);
    EXPECT_EQ(game->loadscreen, game->firstscreen);
    EXPECT_TRUE(SimpleGame::backgroundholder().numChildren() == 0);   // the load screen has none

    // A finished loader is not enough to initialise. With loading done, 2990 ms more still leaves
    // the game waiting, and the next 20 ms, 3010 in total, takes it past the minimum.
    ASSERT_TRUE(env.settle([&] { return main.ready(); }));
    env.advance(2990);
    EXPECT_FALSE(game->initCalled());
    env.advance(20);
    EXPECT_TRUE(game->initCalled());
    EXPECT_FALSE(game->startupStopped());
    EXPECT_TRUE(env.logged("Game initialised"));
}

// In a running game the statistics store is made on the turn after the first frame: that frame
// waits for neither reading the player's results nor writing the day's files.
TEST(MainTest, StatisticsStartOnTheTurnAfterTheFirstFrame) {
    auto dataDir = testsupport::freshDir("main-start");
    {
        auto rt = engine::Runtime::create(engine::RuntimeConfig::virtualHeadless(dataDir, TAVLORA_SOURCE_DIR));
        // Clears what an earlier game left in the static members, so it has to come before the new
        // Main is built.
        SimpleGame::resetClassState();
        auto game = std::make_shared<Main>();
        rt->stage().addChild(game);
        rt->runFrame();
        ASSERT_GE(rt->firstFrameMs(), 0);
        // The frame has already been drawn here, yet neither the store nor its day file exists;
        // the second runFrame makes both.
        EXPECT_FALSE(game->playerStatistics);
        EXPECT_FALSE(rt->storage().existsPrivate("SVtoday.stat"));
        rt->runFrame();
        ASSERT_TRUE(game->playerStatistics);
        EXPECT_EQ(game->playerStatistics->map.size(), 7u);
        EXPECT_TRUE(rt->storage().existsPrivate("SVtoday.stat"));
        // The game leaves the stage and the static state is cleared while the runtime still
        // exists; the runtime goes at the end of this block, before its data folder is deleted.
        game->removeFromParent();
        SimpleGame::resetClassState();
    }
    tavlora::Dimensions::reset();
    // With an error code, a folder that cannot be removed does not throw and fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

TEST(MainTest, AdvertisingSwitchFromTheStatFile) {
    struct Case {
        const char* content;
        bool showAds;
    };
    // Advertising is on unless the file says otherwise. A later line for the same key wins, so 0
    // followed by 1 gives on, and the word "true" does not count as 1 and gives off.
    for (Case c : {Case{"ads:0\r\n", false}, Case{"ads:1\r\n", true}, Case{"other:0\r\n", true},
                   Case{"ads:0", false} /* a last line without CR LF counts */, Case{"ads:0\r\nads:1\r\n", true},
                   Case{"ads:true\r\n", false}}) {
        testsupport::ShellEnv env;
        // The file must be there before Main is built, since showAds is checked straight after
        // construction, without a stage or a frame.
        ASSERT_TRUE(env.storage.writePrivate(Main::ADS_STAT, c.content));
        auto game = std::make_shared<Main>();
        EXPECT_EQ(game->showAds, c.showAds) << c.content;
    }
}

}  // namespace
