/*
 * Runs the interstitial plugin against a fake advertising SDK and checks how a request ends: its
 * callback runs once, the overlay leaves the layer and an action is reported to analytics. The
 * fixture attaches the plugin to an event bus and an overlay layer; a test then installs an SDK
 * provider and initialises the plugin from the config. From there the fake plays the network,
 * sending notifications, failures or exceptions back into the plugin. The plugin's state is
 * static, so it has to be shut down between tests.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "../../support/ServiceTestEnv.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/display/Node.hpp"
#include "engine/services/FakeAdvertising.hpp"
#include "engine/services/RecordingAnalytics.hpp"
#include "framework/SimpleGameEvent.hpp"
#include "framework/plugins/PluginAnalytics.hpp"
#include "framework/plugins/PluginChartboost.hpp"

using engine::FakeAdvertising;
using tavlora::PluginChartboost;

namespace {
// The two platforms carry different values, so a mix-up of keys shows. Both signatures contain the
// same word, which lets one search of the console cover them both.
const char* kConfig =
    "<config><chartboost_android_app_id>and-id</chartboost_android_app_id>"
    "<chartboost_android_app_signature>and-SECRET</chartboost_android_app_signature>"
    "<chartboost_ios_app_id>ios-id</chartboost_ios_app_id>"
    "<chartboost_ios_app_signature>ios-SECRET</chartboost_ios_app_signature></config>";

class ChartboostTest : public ::testing::Test {
protected:
    ServiceTestEnv env;
    engine::RecordingAnalytics analytics;
    engine::EventDispatcher bus;
    std::shared_ptr<engine::Node> overlayLayer = std::make_shared<engine::Node>();
    std::shared_ptr<FakeAdvertising> sdk = std::make_shared<FakeAdvertising>();
    pugi::xml_document config;
    int calls = 0;

    // Attaching does not start the SDK: works() stays false until CONFIG_LOADED arrives or init is
    // called. That leaves a test free to choose its provider first.
    void SetUp() override {
        config.load_string(kConfig);
        tavlora::PluginAnalytics::tracker = analytics.createTracker("test");
        PluginChartboost::attach(bus, *overlayLayer);
    }
    // Plugin, provider and tracker are static and outlive the fixture, while the bus, the layer
    // and the analytics are its members. They are let go here, before those members are destroyed;
    // a provider lambda may also have captured the fixture itself.
    void TearDown() override {
        PluginChartboost::shutdown();
        engine::Advertising::setProvider(nullptr);
        tavlora::PluginAnalytics::tracker.reset();
    }
    // The provider must be in place before init, which gets its SDK through it. The lambda keeps
    // its own shared_ptr, so the fake lives as long as the provider does. A null argument stands
    // for a device without an SDK.
    void start(std::shared_ptr<FakeAdvertising> withSdk) {
        engine::Advertising::setProvider([withSdk] { return withSdk; });
        PluginChartboost::init(config.document_element());
    }
    PluginChartboost::Callback counter() {
        return [this] { ++calls; };
    }
    // Gives the reported actions in the order of the reports, so tests compare the whole sequence
    // and an extra report fails them too. The category is checked on the way.
    std::vector<std::string> actions() const {
        std::vector<std::string> out;
        for (const auto& r : analytics.reports()) {
            EXPECT_EQ(r.category, "Chartboost");
            out.push_back(r.action);
        }
        return out;
    }
    // An overlay object alone is not enough: it must also hang in this fixture's layer. The null
    // check comes first because the static pointer may be empty.
    bool overlayShown() const { return PluginChartboost::overlay && PluginChartboost::overlay->parent() == overlayLayer.get(); }
};
}  // namespace

TEST_F(ChartboostTest, WithoutAnSdkEveryRequestEndsAtOnce) {
    start(nullptr);
    PluginChartboost::showInterstitial("BootUp", counter());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(overlayLayer->numChildren(), 0);
    EXPECT_TRUE(env.logged("3:[ERROR] Chartboost does not work"));
    // The count stays at 1, which also shows that the earlier callback was not kept and run a
    // second time.
    PluginChartboost::showInterstitial("GameScreen");  // no callback is fine too
    EXPECT_EQ(calls, 1);
}

TEST_F(ChartboostTest, StartsOnConfigLoadedWithThePlatformKeysAndNeverLogsTheSignature) {
    engine::Advertising::setProvider([this] { return sdk; });
    EXPECT_FALSE(PluginChartboost::works());
    bus.dispatch(tavlora::SimpleGameEvent::CONFIG_LOADED);  // no config document here: empty keys
    EXPECT_TRUE(PluginChartboost::works());
    // The event has already initialised the plugin, so it is shut down and attached again before
    // the run with real keys.
    PluginChartboost::shutdown();
    PluginChartboost::attach(bus, *overlayLayer);

    start(sdk);
    auto ios = std::make_shared<FakeAdvertising>();
    // The fake plays Android unless told otherwise, so both flags have to be switched for iOS.
    ios->ios = true;
    ios->android = false;
    start(ios);
    // Two entries: the first came from CONFIG_LOADED without a config document, the second from
    // start(sdk). Hence index 1 below, while the iOS fake was initialised only once and uses index
    // 0.
    ASSERT_EQ(sdk->inits.size(), 2u);
    EXPECT_EQ(sdk->inits[1], (std::pair<std::string, std::string>{"and-id", "and-SECRET"}));
    ASSERT_EQ(ios->inits.size(), 1u);
    EXPECT_EQ(ios->inits[0], (std::pair<std::string, std::string>{"ios-id", "ios-SECRET"}));
    for (const auto& line : env.console) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;

    auto desktop = std::make_shared<FakeAdvertising>();
    desktop->android = false;  // neither platform: nothing initialised, nothing shown
    start(desktop);
    EXPECT_TRUE(desktop->inits.empty());
    // The request ends as it does without an SDK: the callback runs at once and the fake never
    // hears of it.
    PluginChartboost::showInterstitial("BootUp", counter());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(desktop->requests.empty());
}

TEST_F(ChartboostTest, CloseAndDismissEndTheRequestOnce) {
    start(sdk);
    PluginChartboost::showInterstitial("GameScreen", counter());
    EXPECT_EQ(sdk->requests, std::vector<std::string>{"GameScreen"});
    EXPECT_TRUE(overlayShown());
    sdk->notify(FakeAdvertising::DISPLAYED, "GameScreen");
    // Being displayed does not end a request; the callback has to wait until the advertisement is
    // gone.
    EXPECT_EQ(calls, 0);
    sdk->notify(FakeAdvertising::CLICKED, "GameScreen");
    sdk->notify(FakeAdvertising::CLOSED, "GameScreen");
    // Both a close and a dismissal arrive for one advertisement. The callback must still count
    // just once, or the caller would continue twice.
    sdk->notify(FakeAdvertising::DISMISSED, "GameScreen");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(actions(), (std::vector<std::string>{"showed", "closed", "clicked"}));
}

TEST_F(ChartboostTest, ASecondRequestReplacesTheFirstCallbackAndKeepsOneOverlay) {
    start(sdk);
    int first = 0;
    // This callback is dropped when the second request comes in and is not run later: first stays
    // 0 after the close.
    PluginChartboost::showInterstitial("BootUp", [&] { ++first; });
    PluginChartboost::showInterstitial("GameScreen", counter());
    EXPECT_EQ(overlayLayer->numChildren(), 1);
    sdk->notify(FakeAdvertising::CLOSED, "GameScreen");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(overlayLayer->numChildren(), 0);
}

TEST_F(ChartboostTest, LoadFailureAndRefusedRequestEndTheRequest) {
    start(sdk);
    PluginChartboost::showInterstitial("BootUp", counter());
    sdk->fail("BootUp", "No ad found");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(env.logged("3:[ERROR] CB error,No ad found"));

    // Here the SDK call itself throws. The plugin has to catch it, log its text and end the
    // request, so calls goes from 1 to 2. Analytics tells the cases apart: a load failure is
    // "notshown", an exception "error".
    sdk->throwOnShow = true;
    PluginChartboost::showInterstitial("GameScreen", counter());
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(env.logged("3:[ERROR] Chartboost showInterstitial error,no fill"));
    EXPECT_EQ(actions(), (std::vector<std::string>{"notshown", "error"}));
}

TEST_F(ChartboostTest, AnSdkThatFailsAtOnceStillTakesTheOverlayDown) {
    // Reports the failure from inside showInterstitial, before the plugin's own call has returned.
    // An overlay added only after that call would find the request already over and stay up for
    // good.
    struct Instant : FakeAdvertising {
        void showInterstitial(const std::string& location) override { fail(location, "offline"); }
    };
    auto instant = std::make_shared<Instant>();
    start(instant);
    PluginChartboost::showInterstitial("BootUp", counter());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(overlayLayer->numChildren(), 0);
}

TEST_F(ChartboostTest, ACallbackMayAskForTheNextAdvertisement) {
    start(sdk);
    // The callback opens a new request while the plugin is still handling the close of the old
    // one. Old callback and overlay must therefore be cleared before the callback runs; clearing
    // them afterwards would wipe out the new request.
    PluginChartboost::showInterstitial("BootUp", [this] { PluginChartboost::showInterstitial("GameScreen", counter()); });
    sdk->notify(FakeAdvertising::CLOSED, "BootUp");
    EXPECT_TRUE(overlayShown());
    sdk->notify(FakeAdvertising::CLOSED, "GameScreen");
    EXPECT_EQ(calls, 1);
}

TEST_F(ChartboostTest, FakeDesktopAdsShowAndCloseAnInterstitialLater) {
    engine::VirtualClock clock;
    engine::Scheduler scheduler(clock);
    // The fake's delays run on this scheduler, so it is made global before an advertisement is
    // requested.
    engine::Scheduler::setGlobal(&scheduler);
    // Shows the advertisement 300 ms after the request and closes it 1500 ms later, at 1800 on the
    // virtual clock.
    auto fake = std::make_shared<engine::FakeDesktopAdvertising>(300, 1500);
    engine::Advertising::setProvider([fake] { return fake; });
    PluginChartboost::init(config.document_element());
    ASSERT_TRUE(PluginChartboost::works());
    PluginChartboost::showInterstitial("BootUp", counter());
    // Takes an absolute time, not a step. Setting the clock runs nothing by itself; due work is
    // done in advanceFrame.
    auto runTo = [&](std::int64_t ms) {
        clock.set(ms);
        scheduler.advanceFrame();
    };
    // One millisecond early: nothing may be reported yet.
    runTo(299);
    EXPECT_TRUE(actions().empty());
    runTo(300);
    EXPECT_EQ(actions(), std::vector<std::string>{"showed"});
    EXPECT_TRUE(overlayShown());
    runTo(1800);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(actions(), (std::vector<std::string>{"showed", "closed", "clicked"}));
    // The scheduler is a local object, so the global pointer is cleared before it goes out of
    // scope.
    engine::Scheduler::setGlobal(nullptr);
}
