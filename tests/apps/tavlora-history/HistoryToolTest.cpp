// The history tool: what it writes is what the game's statistics store reads back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../support/ScopedDevice.hpp"
#include "../../support/TempDir.hpp"
#include "engine/storage/Storage.hpp"
#include "engine/device/DeviceInfo.hpp"
#include "game/data/review/ReviewDeck.hpp"
#include "game/data/stats/PlayerStatistics.hpp"
#include "game/data/stats/StatsCalendar.hpp"

namespace {

namespace fs = std::filesystem;

// The arguments go through the shell, so callers quote paths themselves. Returns the exit status,
// or -1 when the command did not exit normally, which matches none of the codes the tests expect
// (0, 1 and 2).
int runTool(const std::string& args) {
    const std::string cmd = std::string(TAVLORA_BIN_DIR) + "/tavlora-history " + args + " > /dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// Binary mode keeps line endings as stored, so comparisons are byte for byte. A file that cannot
// be opened reads as an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(HistoryTool, WritesAMonthTheStoreReadsAndKeepsWhatIsThere) {
    testsupport::TempDir dir("history-tool");
    const std::string data = "--data-dir '" + dir.path.string() + "'";
    ASSERT_EQ(runTool(data + " --lang EN,SV --days 30 --end 20261224 --seed 3"), 0);

    engine::Storage storage(dir.path, dir.path);
    engine::Storage::setGlobal(&storage);
    testsupport::ScopedDevice device;   // the store asks the device for today's date
    for (const char* lang : {"EN", "SV"}) {
        SCOPED_TRACE(lang);
        tavlora::PlayerStatistics stats(lang);
        EXPECT_EQ(stats.today, "20261224");
        EXPECT_FALSE(stats.todayStats.empty());
        ASSERT_GE(stats.daystats.size(), 15u);
        // Thirty days counted with the end day included: 25 to 30 November are 6, 1 to 24 December
        // are 24.
        EXPECT_EQ(stats.daystats.front().date, "20261125");   // the install day, kept as -1
        EXPECT_EQ(stats.daystats.front().average, -1);
        // Starts at 1 because the install day's -1 would fail the range check. Dates are year,
        // month, day digits of equal length, so text order is date order, and the strict
        // comparison also rules out a day stored twice.
        for (std::size_t i = 1; i < stats.daystats.size(); ++i) {
            EXPECT_GT(stats.daystats[i].date, stats.daystats[i - 1].date);
            EXPECT_GE(stats.daystats[i].average, 0);
            EXPECT_LE(stats.daystats[i].average, 100);
        }
    }
    engine::Storage::setGlobal(nullptr);
    EXPECT_NE(readFile(dir.path / "ENdays.stat"), readFile(dir.path / "SVdays.stat"));

    // The same seed gives the same history; stored results are kept unless asked to replace them.
    const std::string before = readFile(dir.path / "ENdays.stat");
    // Asks for 5 days instead of 30, so an overwrite would show up in the file comparison that
    // follows.
    EXPECT_EQ(runTool(data + " --lang EN --days 5 --end 20261224"), 1);
    EXPECT_EQ(readFile(dir.path / "ENdays.stat"), before);
    EXPECT_EQ(runTool(data + " --lang EN --days 30 --end 20261224 --seed 3 --force"), 0);
    EXPECT_EQ(readFile(dir.path / "ENdays.stat"), before);

    // Bad arguments give 2, apart from the 1 for results already there. The date has month 13 and
    // day 32, and the last entry lacks its value.
    for (const char* bad : {"--lang XX", "--days 0", "--end 20261332", "--seed x", "--lang"})
        EXPECT_EQ(runTool(data + " " + bad), 2) << bad;
    EXPECT_EQ(runTool("--lang EN"), 2);   // no data folder
}

TEST(HistoryTool, WritesWordsToReviewThatTheGameReadsAsDue) {
    testsupport::TempDir dir("history-review");
    const std::string data = "--data-dir '" + dir.path.string() + "'";
    const std::string words = std::string(TAVLORA_SOURCE_DIR) + "/assets/database/database_complete.csv";
    ASSERT_EQ(runTool(data + " --lang DE --end 20261224 --review 3 --words '" + words + "'"), 0);

    engine::Storage storage(dir.path, dir.path);
    engine::Storage::setGlobal(&storage);
    engine::DeviceInfo device;
    // Pins today to the tool's end day, so the result does not depend on when the test runs.
    device.today = [] { return engine::LocalDate{2026, 12, 24}; };
    engine::DeviceInfo::setGlobal(&device);
    tavlora::ReviewDeck deck("DE");
    for (const char* level : {"1", "2", "3", "4"}) {
        EXPECT_EQ(deck.DueCount(level, {2026, 12, 24}), 3) << level;
        // The same words seen three days earlier: none may be due yet.
        EXPECT_EQ(deck.DueCount(level, {2026, 12, 21}), 0) << level;
    }
    // Three words for each of the four levels.
    EXPECT_EQ(deck.size(), 12u);
    // Both globals point at locals of this test, so they are cleared before those go away.
    engine::DeviceInfo::setGlobal(nullptr);
    engine::Storage::setGlobal(nullptr);
    EXPECT_FALSE(fs::exists(dir.path / "DEreview.stat.damaged"));

    EXPECT_EQ(runTool(data + " --lang EN --review 3"), 2);   // no word file
    EXPECT_EQ(runTool(data + " --lang EN --review 0 --words '" + words + "'"), 2);
}

}  // namespace
