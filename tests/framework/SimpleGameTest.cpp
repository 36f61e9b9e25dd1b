/*
 * Runs the game shell on a test stage with a clock of its own and checks the order of screen
 * changes, popups, start-up timing and plug-ins. Recording screens push a line to a shared log at
 * each life-cycle step, and a SCREEN_CHANGED subscription adds the shell's own step, so one
 * comparison shows the whole order. The tests move time with advance and turn, and use settle to
 * wait for loading. Plug-in lists, events and the background flag are static on SimpleGame, shared
 * by every game in the process, so tests set the ones they depend on.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../support/ShellEnv.hpp"
#include "framework/SimpleGame.hpp"
#include "framework/SimpleGameEvent.hpp"
#include "framework/plugins/PluginConfig.hpp"

using tavlora::SimpleGame;
using tavlora::SimpleGameEvent;
using tavlora::SimpleScreen;

namespace {

using Log = std::vector<std::string>;

// Writes its life-cycle steps into a log it does not own; the log must outlive the screen, as the
// screen also reports its removal.
struct RecScreen : SimpleScreen {
    std::string tag;
    Log& log;
    RecScreen(std::string t, Log& l) : tag(std::move(t)), log(l) {
        name = tag;
        // The target check keeps out events about other nodes, so a line stands for this screen
        // itself entering or leaving the stage.
        events().subscribe(engine::events::ADDED_TO_STAGE, [this](engine::Event& e) {
            if (e.target == this) log.push_back(tag + ".added");
        });
        events().subscribe(engine::events::REMOVED_FROM_STAGE, [this](engine::Event& e) {
            if (e.target == this) log.push_back(tag + ".removed");
        });
    }
    std::string screenName() const override { return tag; }
    void init() override {
        log.push_back(tag + ".init");
        SimpleScreen::init();
    }
    void activate() override {
        // Logged before the base call, so that steps which the base may set off come after this
        // one in the log.
        log.push_back(tag + ".activate");
        SimpleScreen::activate();
    }
    void deactivate() override { log.push_back(tag + ".deactivate"); }
    void ActivateBg() override {
        log.push_back(tag + ".ActivateBg");
        SimpleScreen::ActivateBg();
    }
};

// Notes the time of each init and skips the base init, with its check of the configuration, unless
// checkConfig is set.
struct TestGame : SimpleGame {
    std::vector<std::int64_t> initTimes;
    bool checkConfig = false;
    // Called from this constructor's body, where virtual calls already reach the overrides in
    // TestGame.
    explicit TestGame(bool bind = true) : SimpleGame(bind) { initialize(); }
    void init() override {
        initTimes.push_back(engine::Scheduler::global().nowMs());
        if (checkConfig) SimpleGame::init();
    }
};

struct ShellTest : ::testing::Test {
    Log log;   // outlives the stage, whose clean-up still reports removals
    testsupport::ShellEnv env;
    std::shared_ptr<TestGame> game;

    void start(bool bind = true) {
        game = std::make_shared<TestGame>(bind);
        env.stage->addChild(game);
        SimpleGame::events().subscribe(SimpleGameEvent::SCREEN_CHANGED, [this](engine::Event& e) {
            // The pointer form of any_cast gives null for another type instead of throwing, so a
            // missing or null screen is logged as "none".
            auto s = std::any_cast<SimpleScreen::Ptr>(&e.data);
            log.push_back("changed:" + (s && *s ? (*s)->screenName() : std::string("none")));
        });
    }
    std::shared_ptr<RecScreen> screen(const std::string& tag) { return std::make_shared<RecScreen>(tag, log); }
};

// The list is emptied before a game exists because plug-ins are made while the game is
// constructed. Without them no configuration is queued.
struct NoPluginsTest : ShellTest {
    void SetUp() override {
        SimpleGame::plugins.clear();
    }
};

TEST_F(NoPluginsTest, DisplayScreenStepsInOrderAndActivatesOneTurnLater) {
    start();
    game->screenchangeTimeout = 0;
    SimpleGame::bgActivateBeforeAdd = true;
    auto a = screen("A"), b = screen("B");
    game->displayscreen(a);
    // Lets A start, so that the cleared log afterwards holds only the change from A to B.
    env.turn();
    log.clear();

    game->displayscreen(b);
    // The old screen is told and removed before the new one is added. B.activate is absent even
    // with a timeout of 0: it waits for the next turn.
    EXPECT_EQ(log, (Log{"A.deactivate", "A.removed", "B.ActivateBg", "B.added", "changed:B"}));
    EXPECT_EQ(game->currentScreen, b);
    EXPECT_EQ(game->screenholder().numChildren(), 1);
    log.clear();
    env.turn();
    EXPECT_EQ(log, (Log{"B.activate", "B.init"}));

    // The current screen again: the whole sequence once more, but no second init.
    log.clear();
    game->displayscreen(b);
    env.turn();
    EXPECT_EQ(log, (Log{"B.deactivate", "B.removed", "B.ActivateBg", "B.added", "changed:B", "B.activate"}));
}

TEST_F(NoPluginsTest, OnlyTheScreenInFrontWhenTheDelayEndsIsActivated) {
    start();
    SimpleGame::bgActivateBeforeAdd = true;
    auto a = screen("A"), b = screen("B");
    // The same screens serve both rounds. Only activate is counted, since init runs once in a
    // screen's life and would be missing in the second round.
    for (int timeout : {0, 20}) {
        SCOPED_TRACE(timeout);
        game->screenchangeTimeout = timeout;
        // Replaced in the same turn: A is never started, off the display tree.
        game->displayscreen(a);
        game->displayscreen(b);
        // Passing the delay and then one more turn covers both rounds, so the counts below are
        // final and not just early.
        env.advance(timeout);
        env.turn();
        EXPECT_EQ(std::count(log.begin(), log.end(), "A.activate"), 0);
        EXPECT_EQ(std::count(log.begin(), log.end(), "B.activate"), 1);
        // A, B and A again: A once, for its last showing.
        log.clear();
        game->displayscreen(a);
        game->displayscreen(b);
        game->displayscreen(a);
        env.advance(timeout);
        env.turn();
        // A was shown twice and each showing asked for a start. Only the last may count, so the
        // result must be exactly 1, not 2.
        EXPECT_EQ(std::count(log.begin(), log.end(), "A.activate"), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "B.activate"), 0);
        // Taken off the tree before its turn: not started either.
        log.clear();
        game->displayscreen(b);
        // Taken out directly, without telling the shell, so the shell has to look at the display
        // tree when the delay ends.
        game->screenholder().removeChild(b.get());
        env.advance(timeout);
        env.turn();
        EXPECT_EQ(std::count(log.begin(), log.end(), "B.activate"), 0);
        log.clear();
    }
}

TEST_F(NoPluginsTest, BackgroundAfterAddWhenNotRequestedBeforeAndActivateWaitsForTheTimeout) {
    start();
    SimpleGame::bgActivateBeforeAdd = false;
    game->screenchangeTimeout = 20;
    auto a = screen("A");
    game->displayscreen(a);
    EXPECT_EQ(log, (Log{"A.added", "changed:A"}));
    // After 19 of the 20 ms the log still has its two entries; the last millisecond adds activate,
    // init and, with the flag off, the background at the end.
    env.advance(19);
    EXPECT_EQ(log.size(), 2u);
    env.advance(1);
    EXPECT_EQ(log, (Log{"A.added", "changed:A", "A.activate", "A.init", "A.ActivateBg"}));
}

TEST_F(NoPluginsTest, BackgroundsNoneAndUnset) {
    start();
    game->screenchangeTimeout = 0;
    SimpleGame::bgActivateBeforeAdd = true;
    // The canvas size that the picture is measured against below.
    tavlora::Dimensions::W = 1080;
    tavlora::Dimensions::H = 1920;
    auto a = screen("A"), b = screen("B"), c = screen("C");
    a->background = "assets/pics/red.png";
    c->background = "none";
    game->preloadscreen(a);
    // The picture has to load first, so A appears some turns later and not inside the call.
    ASSERT_TRUE(env.settle([&] { return game->currentScreen == a; }));
    auto& bg = SimpleGame::backgroundholder();
    ASSERT_EQ(bg.numChildren(), 1);
    auto pic = bg.getChildAt(0);
    EXPECT_EQ(pic, a->backgroundloader->pictureNode());
    // Sized to cover the canvas.
    EXPECT_GE(pic->width(), 1080 - 0.5);
    EXPECT_GE(pic->height(), 1920 - 0.5);

    game->preloadscreen(b);   // nothing to load: shown at once
    EXPECT_EQ(game->currentScreen, b);
    ASSERT_EQ(bg.numChildren(), 1);
    EXPECT_EQ(bg.getChildAt(0), pic);   // unset keeps the previous picture

    game->preloadscreen(c);
    // "none" does not empty the holder: a node without children takes the picture's place, so the
    // count stays 1.
    ASSERT_EQ(bg.numChildren(), 1);
    EXPECT_NE(bg.getChildAt(0), pic);
    EXPECT_EQ(bg.getChildAt(0)->numChildren(), 0);
}

TEST_F(NoPluginsTest, PreloadWithoutShowingAndAutoShowIsShellWide) {
    start();
    auto a = screen("A"), b = screen("B");
    a->background = "assets/pics/red.png";
    game->preloadscreen(a, true);
    game->preloadscreen(b, false);   // loads at once, not shown; now autoShow is false for A too
    EXPECT_EQ(game->currentScreen, nullptr);
    // Waits until A has really loaded; otherwise its absence from the screen would prove nothing.
    ASSERT_TRUE(env.settle([&] { return a->loader.ready(); }));
    env.turn();
    EXPECT_EQ(game->currentScreen, nullptr);
    // An unset autoShow counts as true here, so the check passes only if it was explicitly set to
    // false.
    EXPECT_FALSE(game->autoShow.value_or(true));
}

TEST_F(NoPluginsTest, Popups) {
    start();
    game->screenchangeTimeout = 0;
    auto a = screen("A"), p = screen("P"), q = screen("Q");
    game->displayscreen(a);
    env.turn();
    log.clear();

    game->closePopup();   // none open: nothing changes, nothing is sent
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(game->currentScreen, a);

    game->popup(p);
    // Unlike a screen, a popup is activated and initialised inside the call, with no turn in
    // between.
    EXPECT_EQ(log, (Log{"P.added", "changed:P", "P.activate", "P.init", "P.ActivateBg"}));
    EXPECT_EQ(game->currentPopup, p);
    EXPECT_EQ(p->parent(), &game->overlayholder());
    EXPECT_EQ(game->currentScreen, a);

    log.clear();
    game->popup(q);   // replaces the open popup
    // Closing P brings A to the front for a moment, so A is announced before Q is added. A itself
    // is not started again.
    EXPECT_EQ(log, (Log{"P.removed", "changed:A", "Q.added", "changed:Q", "Q.activate", "Q.init", "Q.ActivateBg"}));

    log.clear();
    game->closePopup();
    EXPECT_EQ(log, (Log{"Q.removed", "changed:A"}));   // no deactivate for a popup
    EXPECT_EQ(game->currentPopup, nullptr);
    EXPECT_EQ(game->overlayholder().numChildren(), 0);

    // A popup that someone else took out of the overlay layer is left alone.
    game->popup(p);
    game->overlayholder().removeChildren();
    log.clear();
    game->closePopup();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(game->currentPopup, p);
}

TEST_F(NoPluginsTest, LoadScreenStaysAtLeast3000Ms) {
    // Both times count from start-up, not from the clock's zero.
    struct Case {
        std::int64_t loadMs, initAt;
    };
    // init comes at the later of the load time and 3000 ms. For 1200 the clock starts at 10000,
    // the first wait of 3000 - 1200 - 1 = 1799 ms ends at 12999 with nothing done, and one more
    // millisecond gives 13000. For 4500 the minimum has already passed.
    for (Case c : {Case{1200, 3000}, Case{0, 3000}, Case{2999, 3000}, Case{3000, 3000}, Case{4500, 4500}}) {
        SCOPED_TRACE("loaded after " + std::to_string(c.loadMs) + " ms");
        testsupport::ShellEnv local;
        SimpleGame::plugins.clear();
        auto g = std::make_shared<TestGame>(false);
        // Set after the game is constructed but before it joins the stage: startuptime is 10000
        // because it is taken on joining.
        local.clock.set(10000);   // start-up time need not be 0
        local.stage->addChild(g);
        EXPECT_EQ(g->startuptime, 10000);
        local.advance(c.loadMs);
        int configLoaded = 0;
        SimpleGame::events().subscribe(SimpleGameEvent::CONFIG_LOADED, [&](engine::Event&) { ++configLoaded; });
        // Stands in for the end of loading, so each case can choose its moment exactly.
        g->FireOnloaded();
        EXPECT_EQ(configLoaded, 1);
        EXPECT_TRUE(g->initTimes.empty());   // never inside the completion itself
        if (c.initAt > c.loadMs) {
            local.advance(c.initAt - c.loadMs - 1);
            EXPECT_TRUE(g->initTimes.empty());
            local.advance(1);
        } else {
            // The minimum is over, so a single turn is enough and the recorded time is still the
            // load time.
            local.turn();
        }
        ASSERT_EQ(g->initTimes.size(), 1u);
        EXPECT_EQ(g->initTimes[0], 10000 + c.initAt);
        local.stage->removeChildren();
    }
}

TEST_F(ShellTest, DevPluginsOnlyInADebuggingRuntime) {
    for (bool debugging : {false, true}) {
        testsupport::ShellEnv local;
        local.device.debuggingRuntime = debugging;
        std::vector<std::string> made;
        // Does nothing but note its name when made, so the order of names is the order in which
        // the factories ran.
        struct Recorder : tavlora::Plugin {
            Recorder(std::vector<std::string>& m, std::string n) { m.push_back(std::move(n)); }
        };
        SimpleGame::plugins = {[&](SimpleGame&) { return std::make_unique<Recorder>(made, "first"); },
                               [&](SimpleGame&) { return std::make_unique<Recorder>(made, "second"); }};
        SimpleGame::devplugins = {[&](SimpleGame&) { return std::make_unique<Recorder>(made, "dev"); }};
        // Constructing the game is enough to make the plug-ins; it never joins a stage here.
        TestGame g;
        EXPECT_EQ(made, debugging ? (Log{"first", "second", "dev"}) : (Log{"first", "second"}));
        // The list is static, yet it must hold only this game's plug-ins: 2 in the first round, 3
        // in the second, not 5.
        EXPECT_EQ(SimpleGame::_loadedPlugins.size(), made.size());
    }
}

TEST_F(ShellTest, ConfigurationLoadsBeforeConfigLoadedIsSent) {
    // Default plug-ins: the configuration document is queued on the main queue.
    std::string idSeenAtConfigLoaded;
    // Subscribed before the game starts, and the value is read inside the handler: reading it
    // later would not show that it was there when the event was sent.
    SimpleGame::events().subscribe(SimpleGameEvent::CONFIG_LOADED,
                                   [&](engine::Event&) { idSeenAtConfigLoaded = tavlora::PluginConfig::get("analyticsid"); });
    start();
    // Can be set after start() because init does not run until the load screen's 3000 ms are over.
    game->checkConfig = true;
    ASSERT_TRUE(env.settle([&] { return SimpleGame::loader().ready(); }));
    env.turn();
    EXPECT_EQ(idSeenAtConfigLoaded, "UA-TEST");
    EXPECT_EQ(tavlora::PluginConfig::get("chartboost_ios_app_id"), "");
    // An unknown key gives an empty string, not an error.
    EXPECT_EQ(tavlora::PluginConfig::get("no_such_key"), "");
    env.advance(3000);
    ASSERT_EQ(game->initTimes.size(), 1u);
    EXPECT_FALSE(game->startupStopped());
}

TEST(ShellConfigTest, AnUnusableConfigurationLogsWhyAndStopsStartUpSayingSo) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* why;  // part of the loader's line
    };
    // The reasons differ, but each must end the same way. "missing" leaves no file at all, while
    // "empty" creates one of 0 bytes, which fails later, in the XML parser.
    const Case cases[] = {
        {"missing", [](const std::filesystem::path&) {}, "file missing"},
        {"empty", [](const std::filesystem::path& f) { std::ofstream(f) << ""; }, "XML error"},
        {"broken", [](const std::filesystem::path& f) { std::ofstream(f) << "<config><analyticsid>"; }, "XML error"},
        {"a FIFO", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "a FIFO"},
        {"huge", [](const std::filesystem::path& f) { std::ofstream{f}; std::filesystem::resize_file(f, 64u << 20); },
         "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = testsupport::freshDir("noconfig");
        std::filesystem::create_directories(root / "assets/config");
        // The file must be in place before the game is made, since the game queues its loading.
        c.make(root / "assets/config/config.xml");
        testsupport::ShellEnv env(root);
        // Keeps the base init, which is the step that checks the configuration and stops start-up.
        struct Game : SimpleGame {
            Game() { initialize(); }
        };
        std::string told;
        SimpleGame::events().subscribe(SimpleGameEvent::STARTUP_STOPPED, [&](engine::Event& e) {
            // If the event carried anything but a string, told would stay empty and the check of
            // its text below would fail.
            if (auto s = std::any_cast<std::string>(&e.data)) told = *s;
        });
        auto game = std::make_shared<Game>();
        auto load = std::make_shared<SimpleScreen>();
        game->loadscreen = load;
        env.stage->addChild(game);
        // The loader also becomes ready after a failed document, so waiting for it ends in each of
        // these cases.
        ASSERT_TRUE(env.settle([&] { return SimpleGame::loader().ready(); }));
        // Longer than the 3000 ms minimum, so init is due however little time the loading took.
        env.advance(3500);
        EXPECT_TRUE(game->initCalled());
        EXPECT_TRUE(game->startupStopped());
        EXPECT_TRUE(env.logged(std::string("3:[ERROR] ") + SimpleGame::CONFIG_MISSING + ",assets/config/config.xml"));
        // The loader's line names the file and the reason.
        auto saidWhy = std::find_if(env.console.begin(), env.console.end(), [&](const std::string& l) {
            // Both parts must be in one line, so that the reason belongs to this file and not to
            // another message.
            return l.find("from assets/config/config.xml: ") != std::string::npos && l.find(c.why) != std::string::npos;
        });
        EXPECT_NE(saidWhy, env.console.end());
        EXPECT_NE(told.find("assets/config/config.xml is missing or damaged"), std::string::npos) << told;
        // The load screen stays in front; start-up does not go on to another screen.
        EXPECT_EQ(game->currentScreen, load);
        EXPECT_EQ(tavlora::PluginConfig::xml(), nullptr);
        std::filesystem::remove_all(root);
    }
}

}  // namespace
