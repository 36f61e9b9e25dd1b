// End-to-end: the game-over and statistics screens through the real binary: a game played to
// its end and shared, and the statistics over a history written by the history tool.
#include <gtest/gtest.h>

#include <regex>

#include "../support/ScriptRun.hpp"

namespace {

using e2e::ScriptRun;

// The x of the graph's scrolled content in each `dump` of the run, in order.
std::vector<int> moverPositions(const std::string& out) {
    std::vector<int> xs;
    std::regex mover("name=\"mover\" class=Node x=(-?[0-9]+)");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), mover); it != std::sregex_iterator(); ++it)
        xs.push_back(std::stoi((*it)[1]));
    return xs;
}

TEST(ResultsE2e, StatisticsFromTheMenuButtonFlagDragAndBack) {
    ScriptRun run("stats");
    const std::string tool = std::string(TAVLORA_BIN_DIR) + "/tavlora-history --data-dir '" + (run.dir / "data").string() +
                             "' --lang EN,DE --days 30 > /dev/null";
    ASSERT_EQ(std::system(tool.c_str()), 0);
    ASSERT_EQ(run.run("stats_visit.txt", "--analytics-log analytics.log"), 0) << run.report();

    // German shown scrolled to its newest day, then dragged into the past.
    auto xs = moverPositions(run.out);
    ASSERT_EQ(xs.size(), 2u) << run.out;
    EXPECT_LT(xs[0], 0);
    EXPECT_GT(xs[1], xs[0]);
    const std::string log = run.file("analytics.log");
    EXPECT_NE(log.find("HighscoresScreenClick"), std::string::npos) << log;
    EXPECT_NE(log.find("Language_select"), std::string::npos) << log;
    EXPECT_NE(log.find("\"DE\""), std::string::npos) << log;
    EXPECT_NE(log.find("Close"), std::string::npos) << log;
    for (const char* png : {"stats_en.png", "stats_de.png", "stats_de_past.png"})
        EXPECT_TRUE(std::filesystem::exists(run.dir / png)) << png;
}

TEST(ResultsE2e, ASpellingGameEndsOnGameOverIsSharedAndShowsInTheStatistics) {
    ScriptRun run("gameover");
    ASSERT_EQ(run.run("gameover_share.txt", "--share-log share.log --analytics-log analytics.log"), 0) << run.report();
    // English, spelling, hard: the texts carry the translated mode and level.
    const std::string share = run.file("share.log");
    EXPECT_NE(share.find("https://twitter.com/intent/tweet?text=I%20played%20Spelling%20hard%20in%20Tavlora%2C%20the%20"
                         "coolest%20app%20for%20learning%20languages%20with%20the%20help%20of%20pictures.\n"),
              std::string::npos)
        << share;
    EXPECT_NE(share.find("quote=Posted%20from%20Tavlora%0AI%20played%20Spelling%20hard%20in%20Tavlora"), std::string::npos)
        << share;
    const std::string log = run.file("analytics.log");
    for (const char* action : {"onTwitterClick", "FacebookShareClick", "MainMenuClick"})
        EXPECT_NE(log.find(action), std::string::npos) << action;
    // The game is recorded once, and the statistics show it as today's point.
    const std::string today = run.data("ENtoday.stat");
    EXPECT_EQ(today.rfind("stats:", 0), 0u) << today;
    EXPECT_EQ(today.find(','), std::string::npos) << today;
    EXPECT_NE(run.out.find("name=\"dot\""), std::string::npos) << run.out;
    EXPECT_TRUE(std::filesystem::exists(run.dir / "gameover.png"));
}

}  // namespace
