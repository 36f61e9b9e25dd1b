/*
 * Starts the whole game object on the real source directory and checks what its plugins have done
 * by then. Constructing Main registers the plugins and applies stored settings, while adding it to
 * the stage starts the loading that later opens analytics and styles. Plugin state is static and
 * outlives a game object, so input must be in place before Main is constructed and changed values
 * are put back at the end.
 */
#include <gtest/gtest.h>

#include "../support/ShellEnv.hpp"
#include "engine/services/RecordingAnalytics.hpp"
#include "framework/plugins/PluginAnalytics.hpp"
#include "framework/plugins/PluginChartboost.hpp"
#include "framework/plugins/PluginConfig.hpp"
#include "framework/plugins/PluginLanguage.hpp"
#include "framework/plugins/PluginSettings.hpp"
#include "framework/plugins/PluginSound.hpp"
#include "framework/plugins/PluginStyleChanger.hpp"
#include "framework/plugins/PluginStyles.hpp"
#include "game/Main.hpp"

using namespace tavlora;

namespace {
// True when the plugin's dynamic type is P or derives from it.
template <typename P>
bool is(const std::unique_ptr<Plugin>& p) {
    return dynamic_cast<P*>(p.get()) != nullptr;
}

void expectGameOrder(bool debugging) {
    testsupport::ShellEnv env(TAVLORA_SOURCE_DIR);
    env.device.debuggingRuntime = debugging;
    auto game = std::make_shared<Main>();
    const auto& p = SimpleGame::_loadedPlugins;
    // Asserted rather than expected, because the indexing below would run past the end of a
    // shorter list. Debugging adds one plugin at the end, 8 instead of 7.
    ASSERT_EQ(p.size(), debugging ? 8u : 7u);
    EXPECT_TRUE(is<PluginConfig>(p[0]));
    EXPECT_TRUE(is<PluginLanguage>(p[1]));
    EXPECT_TRUE(is<PluginStyles>(p[2]));
    EXPECT_TRUE(is<PluginSettings>(p[3]));
    EXPECT_TRUE(is<PluginAnalytics>(p[4]));
    EXPECT_TRUE(is<PluginSound>(p[5]));
    EXPECT_TRUE(is<PluginChartboost>(p[6]));
    if (debugging) {
        EXPECT_TRUE(is<PluginStyleChanger>(p[7]));
    }
}
}  // namespace

TEST(MainServices, PluginsRegisterInTheGamesOrderAndTheInspectorOnlyWhenDebugging) {
    expectGameOrder(false);
    expectGameOrder(true);
}

TEST(MainServices, StartUpAppliesStoredMuteAndTheLocaleLanguage) {
    testsupport::ShellEnv env(TAVLORA_SOURCE_DIR);
    // The two device values disagree, so the "nl" expected below shows that osLocale decides and
    // that only its language part is used.
    env.device.language = "pt";
    env.device.osLocale = "nl_NL";
    // Stored before Main exists, because the mute is checked straight after construction. sound_fx
    // set to false must come out as muted set to true.
    PluginSettings::setBool("sound_fx", false);
    auto game = std::make_shared<Main>();
    EXPECT_TRUE(PluginSound::muted);
    EXPECT_EQ(PluginLanguage::default_iso, "nl");
    EXPECT_EQ(PluginLanguage::iso, "nl");
    auto styles = SimpleGame::loader().queue()->getChild(SimpleGame::loader().fullName(PluginStyles::ITEM_NAME));
    ASSERT_TRUE(styles);
    EXPECT_EQ(styles->kind(), engine::AssetKind::Xml);
    EXPECT_TRUE(game->socialShareUtil);
    PluginSettings::reset();
    PluginLanguage::default_iso = "en";
}

TEST(MainServices, ConfigLoadedStartsAnalyticsAndStylesAfterTheLoadScreensViews) {
    testsupport::ShellEnv env(TAVLORA_SOURCE_DIR);
    engine::RecordingAnalytics analytics;
    engine::Analytics::setGlobal(&analytics);
    auto game = std::make_shared<Main>();
    env.stage->addChild(game);
    ASSERT_TRUE(env.settle([&] { return PluginAnalytics::canTrack(); }));
    EXPECT_TRUE(PluginStyles::getTextStyle("SpellingWord"));
    // Takes the game past the load screen's minimum time, so that the load timing has been
    // reported.
    env.advance(3500);
    ASSERT_FALSE(analytics.reports().empty());
    const auto& first = analytics.reports().front();
    EXPECT_EQ(first.kind, engine::AnalyticsReport::Kind::Timing);  // the load screen's views were dropped
    EXPECT_EQ(first.category, "load");
    EXPECT_EQ(first.name, "main");
    for (const auto& r : analytics.reports()) {
        EXPECT_NE(r.name, "LoadScreen");
        EXPECT_NE(r.name, "Bootup");
    }
    game->removeFromParent();
    // The recorder is a local object, so the global pointer is cleared before it goes out of
    // scope.
    engine::Analytics::setGlobal(nullptr);
}
