/*
 * Checks the analytics plug-in against an extension that records reports instead of sending them.
 * The plug-in listens on a bus owned by the test and gets its tracker when CONFIG_LOADED passes;
 * whatever is reported earlier is lost. The tracker and the current extension are global state, so
 * the fixture sets both up before a test and clears them after it.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "../../support/ServiceTestEnv.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/services/RecordingAnalytics.hpp"
#include "framework/SimpleGameEvent.hpp"
#include "framework/plugins/PluginAnalytics.hpp"

using tavlora::PluginAnalytics;
using Kind = engine::AnalyticsReport::Kind;

namespace {
class AnalyticsTest : public ::testing::Test {
protected:
    ServiceTestEnv env;
    engine::RecordingAnalytics ext;
    engine::EventDispatcher bus;
    // The tracker is reset first so that none left from another test can accept reports before
    // CONFIG_LOADED.
    void SetUp() override {
        engine::Analytics::setGlobal(&ext);
        PluginAnalytics::tracker.reset();
        PluginAnalytics::attach(bus);
    }
    // The global keeps a plain pointer to ext, which dies with the fixture, so it has to be
    // withdrawn here.
    void TearDown() override {
        PluginAnalytics::tracker.reset();
        engine::Analytics::setGlobal(nullptr);
    }
    void configLoaded() { bus.dispatch(tavlora::SimpleGameEvent::CONFIG_LOADED); }
};
}  // namespace

TEST_F(AnalyticsTest, ReportsBeforeConfigLoadedAreDropped) {
    PluginAnalytics::pageview("LoadScreen");
    PluginAnalytics::pageview("Bootup");
    PluginAnalytics::event("MainMenu", "InGameMenuClick");
    EXPECT_TRUE(ext.trackerIds().empty());
    EXPECT_TRUE(env.console.empty());  // dropped without a word
    configLoaded();
    env.console.clear();
    PluginAnalytics::pageview("MenuScreen");
    EXPECT_EQ(env.console, std::vector<std::string>{"Track pageview"});
    PluginAnalytics::timing("load", "main", 1.25);
    // Two reports, not five: the three early calls are not kept and sent later.
    ASSERT_EQ(ext.reports().size(), 2u);
    EXPECT_EQ(ext.reports()[0].kind, Kind::PageView);
    EXPECT_EQ(ext.reports()[0].name, "MenuScreen");
    EXPECT_EQ(ext.reports()[1].kind, Kind::Timing);
    EXPECT_EQ(ext.reports()[1].category, "load");
    EXPECT_EQ(ext.reports()[1].name, "main");
    EXPECT_DOUBLE_EQ(ext.reports()[1].seconds, 1.25);
}

TEST_F(AnalyticsTest, UnsupportedExtensionNeverGetsATracker) {
    // Has to be set before configLoaded(), the moment at which a tracker would be made.
    ext.supported = false;
    configLoaded();
    PluginAnalytics::pageview("MenuScreen");
    EXPECT_FALSE(PluginAnalytics::canTrack());
    EXPECT_TRUE(ext.trackerIds().empty());
    EXPECT_TRUE(env.console.empty());  // dropped silently
}

// A whole number such as "12" or "-3" becomes the numeric value, and other text becomes the label.
// "1.5" is no whole number, so it ends up as a label. Missing, empty and "0" leave both fields
// unset, but the event is still sent.
TEST_F(AnalyticsTest, EventValueIsAttachedOnlyWhenNeitherEmptyNorZero) {
    configLoaded();
    struct Case {
        std::optional<std::string> value;
        std::optional<std::string> label;
        std::optional<std::int64_t> number;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"0", std::nullopt, std::nullopt},
        {"12", std::nullopt, 12},
        {"-3", std::nullopt, -3},
        {"false", "false", std::nullopt},  // a switch turned off is still reported
        {"1.5", "1.5", std::nullopt},
        {"Language_EN easy", "Language_EN easy", std::nullopt},
        {"gamemode spelling", "gamemode spelling", std::nullopt},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the single report checked below belongs to this value.
        ext.clear();
        PluginAnalytics::event("InGameMenu", "ClickMusic", c.value);
        ASSERT_EQ(ext.reports().size(), 1u);
        const auto& r = ext.reports()[0];
        SCOPED_TRACE(c.value.value_or("<none>"));
        EXPECT_EQ(r.kind, Kind::Event);
        EXPECT_EQ(r.category, "InGameMenu");
        EXPECT_EQ(r.action, "ClickMusic");
        EXPECT_EQ(r.label, c.label);
        EXPECT_EQ(r.value, c.number);
    }
}

TEST_F(AnalyticsTest, TrackerIdByPlatform) {
    pugi::xml_document doc;
    doc.load_string("<config><analyticsid></analyticsid><analyticsid_android>A-1</analyticsid_android>"
                    "<analyticsid_ios>I-1</analyticsid_ios></config>");
    auto root = doc.document_element();
    // The shared id is present but empty, which counts as not set, so the flag chooses: true reads
    // the iOS id, false the Android one.
    EXPECT_EQ(PluginAnalytics::ReadId(root, true), "I-1");
    EXPECT_EQ(PluginAnalytics::ReadId(root, false), "A-1");
    // Once filled in, the shared id takes precedence over the one for the platform.
    root.child("analyticsid").text().set("ALL");
    EXPECT_EQ(PluginAnalytics::ReadId(root, true), "ALL");
    // A null node stands for a configuration that was never loaded; reading it gives an empty id.
    EXPECT_EQ(PluginAnalytics::ReadId(pugi::xml_node(), true), "");
}
