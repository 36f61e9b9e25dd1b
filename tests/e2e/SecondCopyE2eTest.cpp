// End-to-end: a second copy of the game started on the data folder of a running one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "../support/GameSession.hpp"

namespace {

namespace fs = std::filesystem;

// Every file of a folder with its content.
std::map<std::string, std::string> contents(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out[e.path().filename().string()] = e2e::readFile(e.path());
    return out;
}

TEST(SecondCopyE2e, ASecondCopyOnTheSameDataFolderStopsAndTheFirstStoresItsGame) {
    e2e::GameSession first{{"--script", "-", "--device-lang", "en", "--os-locale", "en"}};
    const fs::path data = first.dir() / "data";
    // A spelling game in English: half of it before the second copy starts, half after.
    ASSERT_TRUE(first.ok("until-screen MenuScreen 10000"));
    first.ok("wait 300");
    first.ok("tap gamemode spelling");
    ASSERT_TRUE(first.ok("until-screen LanguageSelectScreen 5000"));
    first.ok("wait 300");
    first.ok("tap-at 640 270");
    ASSERT_TRUE(first.ok("until-screen SpellingGameScreen 5000"));
    first.ok("wait 1500");
    first.ok("key Escape");   // the help of the first game
    first.ok("wait 300");
    auto question = [&] {
        first.ok("key 1");
        first.ok("wait 2700");
    };
    for (int q = 0; q < 10; ++q) question();

    const auto before = contents(data);
    ASSERT_TRUE(before.count("ENtoday.stat"));
    const fs::path err = first.dir() / "second-err.txt";
    const std::string cmd = std::string(TAVLORA_BIN_DIR) + "/tavlora --headless --virtual-time --data-dir '" + data.string() +
                            "' --script /dev/null > /dev/null 2> '" + err.string() + "'";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 3);
    const std::string said = e2e::readFile(err);
    EXPECT_NE(said.find("already running with the data folder " + data.string()), std::string::npos) << said;
    EXPECT_EQ(contents(data), before);

    for (int q = 10; q < 20; ++q) question();
    ASSERT_TRUE(first.ok("until-screen GameOverScreen 5000"));
    first.ok("wait 2500");
    const std::string today = e2e::readFile(data / "ENtoday.stat");
    EXPECT_EQ(today.rfind("stats:", 0), 0u) << today;
    EXPECT_NE(today.substr(6, 1), "\r") << "the first copy's game is not stored: " << today;
    first.ok("quit");
    EXPECT_EQ(first.finish(), 0);

    // The first copy gone, the next start is free to use the folder.
    const int again = std::system((std::string(TAVLORA_BIN_DIR) + "/tavlora --headless --virtual-time --data-dir '" +
                                   data.string() + "' --script /dev/null > /dev/null 2>&1")
                                      .c_str());
    ASSERT_TRUE(WIFEXITED(again));
    EXPECT_EQ(WEXITSTATUS(again), 0);
}

}  // namespace
