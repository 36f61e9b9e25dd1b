// End-to-end: the main menu, the language selection and the settings through the real binary,
// driven by the scripts in tests/e2e/scripts.
#include <gtest/gtest.h>

#include "ScriptRun.hpp"

namespace {

using e2e::ScriptRun;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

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

}  // namespace
