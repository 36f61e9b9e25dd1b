#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <numbers>
#include <set>

#include "../../../support/TempDir.hpp"
#include "../../../support/ResultsWorld.hpp"
#include "engine/anim/Tweener.hpp"
#include "engine/services/FakeAdvertising.hpp"
#include "engine/services/RecordingAnalytics.hpp"
#include "framework/plugins/PluginAnalytics.hpp"
#include "framework/plugins/PluginLanguage.hpp"
#include "framework/utils/Dimensions.hpp"
#include "framework/plugins/PluginLanguage.hpp"
#include "game/events/TavloraGameEvents.hpp"
#include "game/screens/LanguageSelectScreen.hpp"
#include "game/screens/gameover/GameOverScreen.hpp"
#include "game/screens/menuscreen/GameStatics.hpp"

using namespace tavlora;
using resultstest::ResultsWorld;
using resultstest::WorldOptions;

namespace {

// Clockwise angle from twelve o'clock of a label's centre about the chart's centre, in degrees.
double angleOf(const SimpleTextField& label, const PieChart& pie) {
    engine::Rect b = label.bounds();
    const double dx = b.x + b.w / 2 - pie.w() / 2.0, dy = b.y + b.h / 2 - pie.h() / 2.0;
    double a = std::atan2(dx, -dy) * 180 / std::numbers::pi;
    return a < 0 ? a + 360 : a;
}

std::string e2eRead(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool inHolder(const GameOverScreen& s, const std::shared_ptr<SimpleTextField>& label) {
    return label->parent() == s.pieholder.get();
}

bool onScreen(const engine::Node& n) {
    engine::Rect b = n.boundsIn(nullptr);
    return b.x >= Dimensions::LEFT && b.x + b.w <= Dimensions::RIGHT && b.y >= Dimensions::TOP &&
           b.y + b.h <= Dimensions::BOTTOM;
}

struct Result {
    int percent, degrees;
    double goodScale, badScale;   // at rest; 0 = label not shown
};

// The chart's end state on the three screen shapes: degrees, which labels are shown, their
// texts and scales, each inside its own sector and on screen; the game is recorded.
TEST(GameOverScene, ChartEndsAtTheResultWithItsLabelsInsideTheirSectors) {
    const Result results[] = {{100, 0, 1.0, 0}, {0, 360, 0, 1.0}, {30, 252, 0.4, 0.7}, {85, 306, 0.85, 0.4}};
    testsupport::TempDir dir("gameover-share");
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2340}, std::pair{1536, 2048}}) {
        WorldOptions o;
        o.w = w;
        o.h = h;
        o.shareLog = dir.path / "share.log";
        ResultsWorld world(o);
        auto& screen = *world.game->gameoverScreen;
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        std::string recorded;
        for (const Result& r : results) {
            SCOPED_TRACE(std::to_string(r.percent) + "% at " + size);
            screen.SetParameters("3", r.percent, "EN", "gamemode spelling", "6 / 14");
            ASSERT_TRUE(world.go("GOTO_GAMEOVER", world.game->gameoverScreen));
            // Half-way through the growth (a full circle takes about 1.33 s), then at rest.
            const int half = 50 + static_cast<int>((100 - r.percent) / GameOverScreen::ANIMATION_SPEED / 2);
            world.env.advance(half);
            world.snapshot("gameover_" + std::to_string(r.percent) + "_mid_" + size);
            world.env.advance(2400 - half);
            world.snapshot("gameover_" + std::to_string(r.percent) + "_rest_" + size);

            EXPECT_TRUE(screen.finished());
            EXPECT_EQ(screen.drawnShare(), 100 - r.percent);
            // A 15 % wrong share draws trunc(360 x 15 / 100) = 54 degrees.
            EXPECT_EQ(screen.pie->drawnDegrees(), r.percent == 85 ? 54 : r.degrees);
            EXPECT_EQ(inHolder(screen, screen.percenttext), r.goodScale > 0);
            EXPECT_EQ(inHolder(screen, screen.badpercenttext), r.badScale > 0);
            EXPECT_EQ(screen.percenttext->text(), std::to_string(r.percent) + "%");
            EXPECT_EQ(screen.badpercenttext->text(), std::to_string(100 - r.percent) + "%");
            const int deg = screen.pie->drawnDegrees();
            if (r.goodScale > 0) {
                EXPECT_DOUBLE_EQ(screen.percenttext->scaleX(), r.goodScale);
                if (deg > 0) {
                    EXPECT_GT(angleOf(*screen.percenttext, *screen.pie), deg);
                }
                EXPECT_TRUE(onScreen(*screen.percenttext));
            }
            if (r.badScale > 0) {
                EXPECT_DOUBLE_EQ(screen.badpercenttext->scaleX(), r.badScale);
                if (deg < 360) {
                    EXPECT_LT(angleOf(*screen.badpercenttext, *screen.pie), deg);
                }
                EXPECT_TRUE(onScreen(*screen.badpercenttext));
            }
            for (const auto& n : {screen.replay, screen.menu, screen.facebook, screen.twitter, screen.pieholder})
                EXPECT_TRUE(onScreen(*n));
            recorded += (recorded.empty() ? "" : ",") + std::to_string(r.percent);
            ASSERT_TRUE(world.go("GotoStats", world.game->statsScreen));
        }
        EXPECT_EQ(world.env.rt->storage().readPrivate("ENtoday.stat").value_or(""),
                  "stats:" + recorded + "\r\navg:53\r\ndate:20261224\r\n");
    }
}

// Frame by frame: nothing grows on the first tick or over a pause of 500 ms or more between
// frames of normal length; otherwise the share grows by 0.075 points per millisecond, each frame
// showing the previous frame's value, and ends exactly on the result. The picture is composed
// only when the degrees change.
TEST(GameOverScene, GrowthFollowsTheClockWithTheGapRuleAndNeverOvershoots) {
    ResultsWorld world;
    auto& screen = *world.game->gameoverScreen;
    screen.SetParameters("1", 60, "FR", "gamemode flashcards", "");
    tavlora::SimpleGame::events().dispatch("GOTO_GAMEOVER");
    ASSERT_TRUE(world.env.settle([&] { return screen.initialized && screen.onStage(); }));
    // Activation comes one turn after the screen is shown; the first tick only records the time.
    world.env.rt->runFrame();
    world.env.rt->runFrame();
    EXPECT_EQ(screen.drawnShare(), 0);

    auto frame = [&](std::int64_t ms) {
        world.clock().advance(ms);
        world.env.rt->runFrame();
    };
    frame(20);
    EXPECT_DOUBLE_EQ(screen.drawnShare(), 0.075 * 20);
    EXPECT_EQ(screen.pie->drawnDegrees(), 0);   // the update came before the step
    frame(700);                                  // a pause: only the time is recorded
    EXPECT_DOUBLE_EQ(screen.drawnShare(), 1.5);
    frame(499);
    EXPECT_DOUBLE_EQ(screen.drawnShare(), 1.5 + 0.075 * 499);
    EXPECT_EQ(screen.pie->drawnDegrees(), 5);    // trunc(360 x 1.5 / 100)
    frame(500);                                  // 500 ms is a pause too
    EXPECT_DOUBLE_EQ(screen.drawnShare(), 1.5 + 0.075 * 499);

    std::set<int> seen{0, 5};
    for (int i = 0; i < 40 && !screen.finished(); ++i) {
        const int degrees = screen.pie->drawnDegrees();
        const auto revision = world.env.stage().revision();
        frame(37);
        EXPECT_LE(screen.pie->drawnDegrees(), 144);
        // A new sector is a change of the display tree, so the frame is drawn again.
        if (screen.pie->drawnDegrees() != degrees) {
            EXPECT_NE(world.env.stage().revision(), revision);
        }
        seen.insert(screen.pie->drawnDegrees());
    }
    EXPECT_TRUE(screen.finished());
    EXPECT_EQ(screen.drawnShare(), 40);
    EXPECT_EQ(screen.pie->drawnDegrees(), 144);
    const int compositions = screen.pie->compositions();
    EXPECT_EQ(compositions, static_cast<int>(seen.size()));
    world.env.advance(1000);   // at rest: the picture is not composed again
    EXPECT_EQ(screen.pie->compositions(), compositions);
    EXPECT_EQ(world.env.rt->storage().readPrivate("FRtoday.stat").value_or(""), "stats:60\r\navg:60\r\ndate:20261224\r\n");
}

// A device whose frames come 500 ms or more apart: the first long gap may be a pause, the ones
// after it are the device's pace, each counted as 500 ms; the chart completes within a few
// frames with its labels, never jumping more than 500 ms' worth at once. A pause on a device at
// a normal pace again moves nothing.
TEST(GameOverScene, OnASlowDeviceTheChartStillCompletesAndAPauseStillHoldsIt) {
    for (std::int64_t pace : {500, 900, 4000}) {
        SCOPED_TRACE("frames " + std::to_string(pace) + " ms apart");
        ResultsWorld world;
        auto& screen = *world.game->gameoverScreen;
        screen.SetParameters("1", 10, "EN", "gamemode multipicture", "");
        tavlora::SimpleGame::events().dispatch("GOTO_GAMEOVER");
        ASSERT_TRUE(world.env.settle([&] { return screen.initialized && screen.onStage(); }));
        world.env.rt->runFrame();   // activation and the first tick, as above
        world.env.rt->runFrame();
        auto frame = [&](std::int64_t ms) {
            world.clock().advance(ms);
            world.env.rt->runFrame();
        };
        frame(pace);   // the first long gap may be a pause: nothing grows yet
        EXPECT_EQ(screen.drawnShare(), 0);
        double before = 0;
        int frames = 0;
        while (!screen.finished() && frames < 10) {
            frame(pace);
            ++frames;
            EXPECT_LE(screen.drawnShare() - before, 0.075 * 500 + 1e-9);
            before = screen.drawnShare();
        }
        EXPECT_TRUE(screen.finished());
        EXPECT_LE(frames, 4);   // 90 points: 37.5 a frame, and the frame that shows the end
        EXPECT_EQ(screen.drawnShare(), 90);
        EXPECT_EQ(screen.percenttext->parent(), screen.pieholder.get());
        EXPECT_EQ(screen.badpercenttext->parent(), screen.pieholder.get());
    }

    // A normal pace with a pause in it, then a slow frame right after the pause: the pause holds
    // the chart, the slow frame after it counts.
    ResultsWorld world;
    auto& screen = *world.game->gameoverScreen;
    screen.SetParameters("1", 10, "EN", "gamemode multipicture", "");
    tavlora::SimpleGame::events().dispatch("GOTO_GAMEOVER");
    ASSERT_TRUE(world.env.settle([&] { return screen.initialized && screen.onStage(); }));
    world.env.rt->runFrame();
    world.env.rt->runFrame();
    auto frame = [&](std::int64_t ms) {
        world.clock().advance(ms);
        world.env.rt->runFrame();
    };
    frame(100);
    EXPECT_DOUBLE_EQ(screen.drawnShare(), 7.5);
    frame(30000);   // the app in the background for half a minute
    EXPECT_DOUBLE_EQ(screen.drawnShare(), 7.5);
    frame(600);     // a slow frame right after it
    EXPECT_DOUBLE_EQ(screen.drawnShare(), 7.5 + 37.5);
    frame(16);
    EXPECT_DOUBLE_EQ(screen.drawnShare(), 7.5 + 37.5 + 1.2);
    EXPECT_FALSE(screen.finished());
}

// From the second showing on, the labels start again from scale 1: a result shown after
// another puts its labels where its first showing did.
TEST(GameOverScene, LabelsOfALaterShowingSitWhereTheFirstShowingPutThem) {
    ResultsWorld world;
    auto& screen = *world.game->gameoverScreen;
    // The percentage labels, then the captions of the banner and the two buttons.
    auto show = [&](int percent, bool leaveMidPop = false) {
        screen.SetParameters("2", percent, "EN", "gamemode multipicture", "");
        EXPECT_TRUE(world.go("GOTO_GAMEOVER", world.game->gameoverScreen));
        world.env.advance(leaveMidPop ? 1400 : 2500);
        std::vector<engine::Rect> at;
        for (const auto& t : {screen.percenttext, screen.badpercenttext, screen.title, screen.replaytext, screen.menutext})
            at.push_back(t->boundsIn(nullptr));
        EXPECT_TRUE(world.go("GotoStats", world.game->statsScreen));
        EXPECT_EQ(screen.pieholder->numChildren(), 1);   // the labels left with the screen
        return at;
    };
    auto first = show(30);
    show(85);
    show(55, true);   // left while the labels pop
    auto again = show(30);
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(first[i].x, again[i].x);
        EXPECT_DOUBLE_EQ(first[i].y, again[i].y);
        EXPECT_DOUBLE_EQ(first[i].w, again[i].w);
    }
}

TEST(GameOverScene, TheTwoButtonCaptionsShareOneSizeAndShowWholeOnTheirButtons) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2340}}) {
        WorldOptions o;
        o.w = w;
        o.h = h;
        ResultsWorld world(o);
        auto& screen = *world.game->gameoverScreen;
        for (const char* code : {"NL", "EN", "DE", "DK", "FR", "SE", "ES"}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " " + code);
            PluginLanguage::loadLanguage(std::string(code));
            screen.SetParameters("2", 60, "EN", "gamemode spelling", "");
            ASSERT_TRUE(world.go("GOTO_GAMEOVER", world.game->gameoverScreen));
            EXPECT_EQ(screen.replaytext->textFormat().size, screen.menutext->textFormat().size)
                << screen.replaytext->text() << " / " << screen.menutext->text();
            for (const auto& t : {screen.replaytext, screen.menutext}) {
                EXPECT_LE(t->textWidth(), t->boxWidth()) << t->text();
                const engine::Rect b = t->boundsIn(nullptr), button = t->parent()->getChildAt(0)->boundsIn(nullptr);
                EXPECT_NEAR(b.x + b.w / 2, button.x + button.w / 2, 0.5) << t->text();
            }
            ASSERT_TRUE(world.go("GotoStats", world.game->statsScreen));
        }
        PluginLanguage::loadLanguage(std::string("EN"));
    }
}

std::vector<std::string> eventsOf(const engine::RecordingAnalytics& rec) {
    std::vector<std::string> out;
    for (const auto& r : rec.reports())
        if (r.kind == engine::AnalyticsReport::Kind::Event) out.push_back(r.category + "/" + r.action);
    return out;
}

// English texts, spelling mode, level 3: the tweet and the Facebook post carry the translated
// mode and level; every button sends its event; replay restarts the same mode, menu leads home.
TEST(GameOverScene, ButtonsShareTheTranslatedResultAndLeadOn) {
    testsupport::TempDir dir("gameover-share");
    WorldOptions o;
    o.shareLog = dir.path / "share.log";
    ResultsWorld world(o);
    engine::RecordingAnalytics rec;
    PluginAnalytics::tracker = rec.createTracker("test");
    auto& screen = *world.game->gameoverScreen;
    screen.SetParameters("3", 75, "EN", "gamemode spelling", "15 / 5");
    ASSERT_TRUE(world.go("GOTO_GAMEOVER", world.game->gameoverScreen));
    world.env.advance(2000);
    ASSERT_EQ(screen.facebook->parent(), &screen);
    ASSERT_EQ(screen.twitter->parent(), &screen);

    world.env.tap(*screen.twitter);
    world.env.advance(300);
    world.env.tap(*screen.facebook);
    world.env.advance(300);
    const std::string tweet =
        "I played Spelling hard in Tavlora, the coolest app for learning languages with the help of pictures.";
    EXPECT_EQ(screen.TwitterMessage(), tweet);
    engine::FacebookPost post{"Posted from Tavlora", "Tavlora",
                              "I played Spelling hard in Tavlora, the coolest app for learning languages. With the help "
                              "of pictures, Tavlora teaches you words in English, French, Spanish, German, Dutch, Danish "
                              "and Swedish.",
                              "https://www.example.org/tavlora/", "https://www.example.org/tavlora/share.png"};
    const std::string log = e2eRead(o.shareLog);
    EXPECT_NE(log.find(engine::DesktopSocial::tweetUrl(tweet)), std::string::npos) << log;
    EXPECT_NE(log.find(engine::DesktopSocial::facebookShareUrl(post)), std::string::npos) << log;

    std::vector<std::string> sent;
    tavlora::SimpleGame::events().subscribe("GotoSpellingGame", [&sent](engine::Event&) { sent.push_back("GotoSpellingGame"); });
    tavlora::SimpleGame::events().subscribe("GotoMenu", [&sent](engine::Event&) { sent.push_back("GotoMenu"); });
    // Both taps land on this screen before either navigation completes.
    world.env.tap(*screen.replay->getChildByName("text"));   // a caption counts for its button
    world.env.tap(*screen.menu);
    EXPECT_EQ(sent, (std::vector<std::string>{"GotoSpellingGame", "GotoMenu"}));
    EXPECT_EQ(eventsOf(rec), (std::vector<std::string>{"GameOver/onTwitterClick", "GameOver/FacebookShareClick",
                                                       "GameOver/ReplayClick", "GameOver/MainMenuClick"}));
    PluginAnalytics::tracker.reset();
}

// Each mode, as a finished game hands it over: replay opens the screen the language selection
// starts for that mode, under that mode's own help text.
TEST(GameOverScene, ReplayOpensTheScreenOfTheModeItWasGivenUnderThatModesHelp) {
    ResultsWorld world;
    auto& screen = *world.game->gameoverScreen;
    std::set<std::string> helpKeys;
    for (const char* mode : GameStatics::gamemodes) {
        SCOPED_TRACE(mode);
        screen.SetParameters("1", 50, "EN", mode, "10 / 10");
        ASSERT_TRUE(world.go(TavloraGameEvents::GOTO_GAMEOVER, world.game->gameoverScreen));
        world.env.advance(2000);
        const auto game = LanguageSelectScreen::screenFor(mode);
        ASSERT_TRUE(game);
        world.env.tap(*screen.replay);
        ASSERT_TRUE(world.env.settle(
            [&] { return world.game->currentScreen == game && game->initialized && game->onStage(); }));
        ASSERT_TRUE(game->help);
        const std::string& key = game->help->key();
        EXPECT_EQ(key, GameStatics::helpKey(mode));
        EXPECT_NE(PluginLanguage::getTranslation(key), PluginLanguage::NOT_FOUND);
        helpKeys.insert(key);
    }
    EXPECT_EQ(helpKeys.size(), GameStatics::gamemodes.size());
    // An identifier no mode has starts nothing and says so.
    screen.SetParameters("1", 50, "EN", "gamemode none", "");
    ASSERT_TRUE(world.go(TavloraGameEvents::GOTO_GAMEOVER, world.game->gameoverScreen));
    world.env.advance(2000);
    world.env.tap(*screen.replay);
    world.env.advance(500);
    EXPECT_EQ(world.game->currentScreen, world.game->gameoverScreen);
    EXPECT_TRUE(world.env.logged("no game to replay for"));
}

// Whether sharing works is asked once, when the screen is first built.
TEST(GameOverScene, ShareButtonsStayAwayWhenSharingWasNotReadyAtFirstBuild) {
    ResultsWorld world;
    auto& screen = *world.game->gameoverScreen;
    ASSERT_FALSE(world.game->socialShareUtil->ready);
    ASSERT_TRUE(world.go("GOTO_GAMEOVER", world.game->gameoverScreen));
    EXPECT_FALSE(screen.facebook->onStage());
    EXPECT_FALSE(screen.twitter->onStage());

    engine::DesktopSocial social([](const std::string&, std::string&) { return true; });
    world.game->socialShareUtil = std::make_unique<SocialShareUtil>("id", "id", social);
    ASSERT_TRUE(world.game->socialShareUtil->ready);
    ASSERT_TRUE(world.go("GotoStats", world.game->statsScreen));
    ASSERT_TRUE(world.go("GOTO_GAMEOVER", world.game->gameoverScreen));
    EXPECT_FALSE(screen.facebook->onStage());
    EXPECT_FALSE(screen.twitter->onStage());
    world.game->socialShareUtil.reset();
}

// Every showing asks for the after-game interstitial while ads are on, and none when they are off.
TEST(GameOverScene, EveryShowingAsksForTheGameScreenInterstitialWhenAdsAreOn) {
    auto sdk = std::make_shared<engine::FakeAdvertising>();
    engine::Advertising::setProvider([sdk] { return sdk; });
    {
        ResultsWorld world;
        auto& overlays = world.game->overlayholder();
        world.game->showAds = true;
        for (int showing = 1; showing <= 2; ++showing) {
            ASSERT_TRUE(world.go("GOTO_GAMEOVER", world.game->gameoverScreen));
            EXPECT_EQ(sdk->requests, std::vector<std::string>(showing, "GameScreen"));
            EXPECT_EQ(overlays.numChildren(), 1);   // the game is dimmed until the advertisement ends
            sdk->notify(engine::Advertising::CLOSED, "GameScreen");
            EXPECT_EQ(overlays.numChildren(), 0);
            ASSERT_TRUE(world.go("GotoStats", world.game->statsScreen));
        }
        world.game->showAds = false;
        ASSERT_TRUE(world.go("GOTO_GAMEOVER", world.game->gameoverScreen));
        EXPECT_EQ(sdk->requests.size(), 2u);
    }
    engine::Advertising::setProvider(nullptr);
}

}  // namespace
