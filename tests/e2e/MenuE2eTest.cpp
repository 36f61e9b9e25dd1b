// End-to-end: the main menu, the language selection and the settings through the real binary,
// driven by the scripts in tests/e2e/scripts.
#include <gtest/gtest.h>

#include "../support/ScriptRun.hpp"

namespace {

using e2e::ScriptRun;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The mode centred in each dump of a run, in order: its card spans 150 to 930 on the canvas.
std::vector<std::string> centredModes(const ScriptRun& run) {
    std::vector<std::string> modes;
    for (const auto& l : run.lines(run.out)) {
        if (!has(l, "class=MenuGameModeButton x=150 ")) continue;
        auto start = l.find("name=\"") + 6;
        modes.push_back(l.substr(start, l.find('"', start) - start));
    }
    return modes;
}

// The analytics log's lines that hold every part.
std::vector<std::string> reports(const ScriptRun& run, std::initializer_list<std::string> parts) {
    std::vector<std::string> found;
    for (const auto& l : run.lines(run.file("analytics.jsonl"))) {
        bool all = true;
        for (const auto& p : parts) all = all && has(l, p);
        if (all) found.push_back(l);
    }
    return found;
}

TEST(MenuE2e, StartUpEndsOnTheMenuAndTheBootUpInterstitialWaitsForTheSecondRun) {
    ScriptRun run("menu-start");
    ASSERT_EQ(run.run("menu_start.txt", "--ads fake"), 0) << run.report();
    EXPECT_TRUE(has(run.out, "class=MenuScreen")) << run.out;
    EXPECT_FALSE(has(run.out, "chartboost_overlay"));
    EXPECT_TRUE(has(run.err, "firstboot not done"));
    EXPECT_EQ(run.data("firstinstalldone.stat"), "firstinstalldone:1\r\n");

    // The next start shows one, over the menu.
    ASSERT_EQ(run.run("menu_bootup.txt", "--ads fake"), 0) << run.report();
    EXPECT_TRUE(has(run.out, "name=\"chartboost_overlay\"")) << run.out;
    EXPECT_TRUE(has(run.err, "firstbootdone"));
}

TEST(MenuE2e, WithAdvertisementsOffTheFirstInstallFileIsNeitherReadNorWritten) {
    ScriptRun run("menu-noads");
    run.writeData("ads.stat", "ads:0\r\n");
    ASSERT_EQ(run.run("menu_bootup.txt", "--ads fake"), 0) << run.report();
    EXPECT_FALSE(run.hasData("firstinstalldone.stat"));
    EXPECT_FALSE(has(run.out, "chartboost_overlay"));
    EXPECT_FALSE(has(run.err, "firstboot"));

    // A stored flag is not read either: still no interstitial.
    run.writeData("firstinstalldone.stat", "firstinstalldone:1\r\n");
    ASSERT_EQ(run.run("menu_bootup.txt", "--ads fake"), 0) << run.report();
    EXPECT_FALSE(has(run.out, "chartboost_overlay"));
    EXPECT_FALSE(has(run.err, "firstboot"));
}

TEST(MenuE2e, SwipesCycleTheModesBothWaysAndOnlyTheCentredModeAtRestOpensTheLanguageSelection) {
    ScriptRun run("menu-carousel");
    ASSERT_EQ(run.run("menu_carousel.txt", "--analytics-log analytics.jsonl"), 0) << run.report();
    const std::string fl = "gamemode flashcards", sp = "gamemode spelling", mp = "gamemode multipicture";
    // Start, three swipes left, three swipes right, then after the tap during a slide.
    EXPECT_EQ(centredModes(run), (std::vector<std::string>{sp, mp, fl, sp, fl, mp, sp, mp}));
    // Only the last tap chose a mode: the one centred then.
    auto chosen = reports(run, {"\"action\":\"MainMenuPlayClick\""});
    ASSERT_EQ(chosen.size(), 1u) << run.file("analytics.jsonl");
    EXPECT_TRUE(has(chosen[0], "\"label\":\"gamemode multipicture\"")) << chosen[0];
    EXPECT_EQ(reports(run, {"\"name\":\"LanguageSelectScreen\""}).size(), 1u);
}

TEST(MenuE2e, ADifficultyTapReportsTheModeLanguageAndLevelAndTheBackButtonReturnsToTheMenu) {
    ScriptRun run("menu-language");
    ASSERT_EQ(run.run("menu_language.txt", "--analytics-log analytics.jsonl"), 0) << run.report();
    auto play = reports(run, {"\"action\":\"Play\""});
    ASSERT_EQ(play.size(), 1u) << run.file("analytics.jsonl");
    EXPECT_TRUE(has(play[0], "\"category\":\"LanguageScreenspelling\",\"action\":\"Play\",\"label\":\"Language_SV expert\""))
        << play[0];
    EXPECT_EQ(reports(run, {"\"name\":\"Level select\""}).size(), 2u);
    EXPECT_EQ(reports(run, {"\"name\":\"MenuScreen\""}).size(), 2u);
}

TEST(MenuE2e, SettingsSwitchToGermanAndMusicOffAndARestartKeepsThem) {
    ScriptRun run("menu-settings");
    ASSERT_EQ(run.run("settings_german.txt", "--analytics-log analytics.jsonl"), 0) << run.report();
    EXPECT_EQ(run.data("SaveState.dat"), "musicOn:0\r\neffectsOn:1\r\nreviewOn:1\r\nuilang:DE\r\n");
    EXPECT_EQ(reports(run, {"\"action\":\"Language select\",\"label\":\"DE\""}).size(), 1u);
    EXPECT_EQ(reports(run, {"\"action\":\"ClickMusic\",\"label\":\"false\""}).size(), 1u);

    ASSERT_EQ(run.run("menu_restart.txt"), 0) << run.report();
    EXPECT_EQ(run.data("SaveState.dat"), "musicOn:0\r\neffectsOn:1\r\nreviewOn:1\r\nuilang:DE\r\n");
}

}  // namespace
