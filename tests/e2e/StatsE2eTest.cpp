// End-to-end: the statistics screen through the real binary, over a history written by the
// history tool.
#include <gtest/gtest.h>

#include <regex>

#include "ScriptRun.hpp"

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

TEST(StatsE2e, MenuButtonFlagDragAndBack) {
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

}  // namespace
