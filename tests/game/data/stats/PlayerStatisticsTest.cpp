#include "game/data/stats/PlayerStatistics.hpp"

#include <gtest/gtest.h>

#include <string>

#include "../../../support/DamagedFiles.hpp"
#include "../../../support/CalendarDeviceTest.hpp"
#include "../../../support/GameTestSupport.hpp"
#include "engine/core/Clock.hpp"
#include "engine/device/DeviceInfo.hpp"
#include "game/data/stats/PlayerStatisticsMap.hpp"
#include "game/data/stats/StatsCalendar.hpp"

using tavlora::DayEntry;
using tavlora::PlayerStatistics;
using tavlora::PlayerStatisticsMap;
using tavlora::StatsCalendar;
using tavlora::testing::ConsoleCapture;
using tavlora::testing::TempStorage;

namespace {

// A device whose wall clock and calendar date move together, in a zone with summer time.
class StatsTest : public tavlora::testing::CalendarDeviceTest {
protected:
    StatsTest() : CalendarDeviceTest(2026, 3, 15, 12) {}
};

}  // namespace

TEST_F(StatsTest, FirstStartWritesEveryCurrentDayFileAndNoHistory) {
    PlayerStatisticsMap stats;
    ASSERT_EQ(stats.map.size(), 7u);
    for (const char* code : {"NL", "FR", "ES", "EN", "DE", "DA", "SV"}) {
        SCOPED_TRACE(code);
        // The average -1 marks a day without games and keeps it apart from a real average of 0.
        EXPECT_EQ(storage_.read(std::string(code) + "today.stat"), "stats:\r\navg:-1\r\ndate:20260315\r\n");
        EXPECT_FALSE(storage_.exists(std::string(code) + "days.stat"));
        EXPECT_EQ(stats.map.at(code).todayAvg, -1);
        EXPECT_TRUE(stats.map.at(code).daystats.empty());
    }
}

TEST_F(StatsTest, GamesOfOneDayAverageAndSurviveARestart) {
    {
        PlayerStatisticsMap stats;
        stats.GameCompleted("EN", 85);
        stats.GameCompleted("EN", 70);
        // Averages are cut down to a whole number: 85 and 70 give 77.5, stored as 77.
        EXPECT_EQ(storage_.read("ENtoday.stat"), "stats:85,70\r\navg:77\r\ndate:20260315\r\n");
    }
    // One minute before midnight is still the same date, so the restart must not close the day.
    setLocal(2026, 3, 15, 23, 59);
    PlayerStatisticsMap restarted;
    auto& en = restarted.map.at("EN");
    EXPECT_EQ(en.todayStats, (std::vector<std::int32_t>{85, 70}));
    EXPECT_EQ(en.todayAvg, 77);
    restarted.GameCompleted("EN", 100);
    // The new average comes from the stored percentages, (85 + 70 + 100) / 3 = 85. Continuing from
    // the rounded 77 would give 88.
    EXPECT_EQ(storage_.read("ENtoday.stat"), "stats:85,70,100\r\navg:85\r\ndate:20260315\r\n");
    EXPECT_FALSE(storage_.exists("ENdays.stat"));
    // Other languages are untouched.
    EXPECT_EQ(storage_.read("DEtoday.stat"), "stats:\r\navg:-1\r\ndate:20260315\r\n");
}

TEST_F(StatsTest, RestartReadsBackEveryStoredPercentage) {
    // The six values add up to 298, and 298 / 6 cut down is 49, so the stored average agrees with
    // the list.
    storage_.write("SVtoday.stat", "stats:0,100,33,7,100,58\r\navg:49\r\ndate:20260315\r\n");
    storage_.write("SVdays.stat", "20260301:12\r\n20260302:-1\r\n20260303:100\r\n");
    PlayerStatistics sv("SV");
    EXPECT_EQ(sv.todayStats, (std::vector<std::int32_t>{0, 100, 33, 7, 100, 58}));
    EXPECT_EQ(sv.todayAvg, 49);
    EXPECT_EQ(sv.today, "20260315");
    ASSERT_EQ(sv.daystats.size(), 3u);
    EXPECT_EQ(sv.daystats[0].date, "20260301");
    EXPECT_EQ(sv.daystats[0].average, 12);
    EXPECT_EQ(sv.daystats[1].average, -1);
    EXPECT_EQ(sv.daystats[2].average, 100);
    // Loading writes nothing when the day is known.
    EXPECT_EQ(storage_.read("SVtoday.stat"), "stats:0,100,33,7,100,58\r\navg:49\r\ndate:20260315\r\n");
}

TEST_F(StatsTest, AGameOnAnotherDateClosesTheStoredDay) {
    struct Case {
        const char* name;
        int y, m, d, hour;
    };
    // Later, across a month end, and with the clock put back to an earlier date.
    for (const Case& c : {Case{"next morning", 2026, 3, 16, 0}, Case{"next month", 2026, 4, 2, 9},
                          Case{"clock put back", 2026, 3, 10, 12}}) {
        SCOPED_TRACE(c.name);
        // A new storage for each case, so that no history from the case before is loaded.
        TempStorage storage;
        setLocal(2026, 3, 15, 12);
        PlayerStatistics da("DA");
        da.GameCompleted(85);
        da.GameCompleted(70);
        setLocal(c.y, c.m, c.d, c.hour);
        // Any date other than the stored one closes the day, an earlier one too. The average 77
        // goes to the history under 20260315, and the new day starts with this game alone.
        da.GameCompleted(40);
        std::string newDate = PlayerStatistics::DateToStr(engine::LocalDate{c.y, c.m, c.d});
        EXPECT_EQ(storage.read("DAdays.stat"), "20260315:77\r\n");
        EXPECT_EQ(storage.read("DAtoday.stat"), "stats:40\r\navg:40\r\ndate:" + newDate + "\r\n");
        ASSERT_EQ(da.daystats.size(), 1u);
        EXPECT_EQ(da.TodayToDayEntry().date, newDate);
        EXPECT_EQ(da.TodayToDayEntry().average, 40);
    }
}

TEST_F(StatsTest, ADayClosedTwiceIsMergedWithItsStoredEntry) {
    storage_.write("ENdays.stat", "20260310:30\r\n");
    storage_.write("ENtoday.stat", "stats:80\r\navg:80\r\ndate:20260315\r\n");
    PlayerStatistics en("EN");
    setLocal(2026, 3, 10, 12);  // clock put back to a day already in the history
    en.GameCompleted(60);
    setLocal(2026, 3, 16, 12);
    en.GameCompleted(90);
    // The stored day counts as one game: (30 + 60) / 2.
    EXPECT_EQ(storage_.read("ENdays.stat"), "20260310:45\r\n20260315:80\r\n");
    ASSERT_EQ(en.daystats.size(), 2u);
}

// Every game lands in its calendar day's entry, whatever the clock did in between; no stored day
// is lost to a clock that was far ahead for a while, and the graph shows the history again once
// the clock is right.
TEST_F(StatsTest, ClockJumpsKeepEveryDay) {
    struct Step {
        int y, m, d;
        int percent;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* added;  // what the days file holds after the 30 stored days
        const char* today;  // the day file at the end
    };
    const Case cases[] = {
        {"set back a day and forward again",
         {{2026, 3, 16, 40}, {2026, 3, 15, 25}, {2026, 3, 16, 30}, {2026, 3, 17, 50}},
         "20260315:57\r\n20260316:35\r\n", "stats:50\r\navg:50\r\ndate:20260317\r\n"},
        {"one game under a clock in 2099",
         {{2099, 6, 1, 50}, {2026, 3, 16, 60}},
         "20260315:90\r\n20990601:50\r\n", "stats:60\r\navg:60\r\ndate:20260316\r\n"},
        {"three days under a clock in 2099",
         {{2099, 6, 1, 50}, {2099, 6, 2, 55}, {2099, 6, 3, 65}, {2026, 3, 16, 60}},
         "20260315:90\r\n20990601:50\r\n20990602:55\r\n20990603:65\r\n",
         "stats:60\r\navg:60\r\ndate:20260316\r\n"},
        {"a year under a clock a year ahead, then right again",
         {{2027, 3, 15, 50}, {2027, 3, 16, 55}, {2026, 3, 16, 60}},
         "20260315:90\r\n20270315:50\r\n20270316:55\r\n", "stats:60\r\navg:60\r\ndate:20260316\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempStorage storage;
        std::string history;
        for (int day = 14; day <= 28; ++day) history += "202602" + PlayerStatistics::AddZeroes(day, 2) + ":70\r\n";
        for (int day = 1; day <= 14; ++day) history += "202603" + PlayerStatistics::AddZeroes(day, 2) + ":80\r\n";
        storage.write("ENdays.stat", history);
        setLocal(2026, 3, 15, 10);
        {
            PlayerStatistics first("EN");
            first.GameCompleted(90);
        }
        PlayerStatistics en("EN");
        for (const Step& step : c.steps) {
            setLocal(step.y, step.m, step.d, 12);
            en.GameCompleted(step.percent);
        }
        EXPECT_EQ(storage.read("ENdays.stat"), history + c.added);
        EXPECT_EQ(storage.read("ENtoday.stat"), c.today);
    }
}

// A storage that refuses the writes of chosen files while a test wants it: a folder sits where
// the atomic write puts its temporary file, as a full disk refuses the write.
class RefusedWrites {
public:
    RefusedWrites(const std::filesystem::path& dir, std::vector<std::string> names) {
        for (const auto& n : names) {
            paths_.push_back(dir / (n + ".tmp" + std::to_string(::getpid())));
            std::filesystem::create_directory(paths_.back());
        }
    }
    ~RefusedWrites() { end(); }
    void end() {
        for (const auto& p : paths_) std::filesystem::remove(p);
        paths_.clear();
    }

private:
    std::vector<std::filesystem::path> paths_;
};

TEST_F(StatsTest, NoGameIsLostWhileTheStoreCannotWrite) {
    struct Case {
        const char* name;
        std::vector<std::string> refused;
        const char* todayMeanwhile;  // the day file while writes are refused
        const char* daysMeanwhile;
    };
    const char* before = "stats:90,80\r\navg:85\r\ndate:20260315\r\n";
    const Case cases[] = {
        {"the history", {"ENdays.stat"}, "stats:90,80\r\navg:85\r\ndate:20260315\r\nwaiting:20260316=70,20260316=65\r\n",
         "<missing>"},
        {"the day file", {"ENtoday.stat"}, before, "20260315:85\r\n"},
        {"both", {"ENdays.stat", "ENtoday.stat"}, before, "<missing>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempStorage storage;
        setLocal(2026, 3, 15, 12);
        std::optional<PlayerStatistics> en;
        en.emplace("EN");
        en->GameCompleted(90);
        en->GameCompleted(80);
        ConsoleCapture console;
        RefusedWrites full(storage.storage().privateDir(), c.refused);
        setLocal(2026, 3, 16, 9);
        en->GameCompleted(70);
        setLocal(2026, 3, 16, 10);
        en->GameCompleted(65);
        EXPECT_EQ(storage.read("ENtoday.stat"), c.todayMeanwhile);
        EXPECT_EQ(storage.read("ENdays.stat"), c.daysMeanwhile);
        EXPECT_TRUE(console.contains("Cannot write stat file"));
        EXPECT_TRUE(console.contains("saved with the next game") || console.contains("added at the next game"));

        // Writing works again: the next game stores everything, and a restart reads it back.
        full.end();
        setLocal(2026, 3, 17, 9);
        en->GameCompleted(100);
        EXPECT_TRUE(en->waiting().empty());
        EXPECT_EQ(storage.read("ENdays.stat"), "20260315:85\r\n20260316:67\r\n");
        EXPECT_EQ(storage.read("ENtoday.stat"), "stats:100\r\navg:100\r\ndate:20260317\r\n");
        en.emplace("EN");
        EXPECT_EQ(en->todayStats, (std::vector<std::int32_t>{100}));
        EXPECT_EQ(en->daystats.size(), 2u);
    }
}

TEST_F(StatsTest, ADayThatStaysInTheDayFileIsClosedAtTheNextStart) {
    struct Case {
        const char* name;
        std::vector<std::string> refused;
        const char* today;  // the day file after the restart
    };
    // The history could not be written at the first game of the 16th, and the game ended: the
    // day file still holds the 15th and, when it could be written, the game waiting after it.
    const Case cases[] = {
        {"the history refused", {"ENdays.stat"}, "stats:70\r\navg:70\r\ndate:20260316\r\n"},
        {"both refused: the game after it lived in memory only", {"ENdays.stat", "ENtoday.stat"},
         "stats:90,80\r\navg:85\r\ndate:20260315\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempStorage storage;
        setLocal(2026, 3, 15, 12);
        {
            PlayerStatistics en("EN");
            en.GameCompleted(90);
            en.GameCompleted(80);
            RefusedWrites full(storage.storage().privateDir(), c.refused);
            setLocal(2026, 3, 16, 9);
            en.GameCompleted(70);
            EXPECT_EQ(en.waiting().size(), 1u);
        }
        setLocal(2026, 3, 16, 10);
        PlayerStatistics en("EN");
        EXPECT_EQ(storage.read("ENtoday.stat"), c.today);
        if (c.refused.size() == 1) {
            EXPECT_EQ(storage.read("ENdays.stat"), "20260315:85\r\n");
            EXPECT_TRUE(en.waiting().empty());
        }
    }
    // A day file that was closed but not replaced (its write failed) closes into the same value.
    TempStorage storage;
    setLocal(2026, 3, 16, 12);
    storage.write("ENdays.stat", "20260315:85\r\n");
    {
        PlayerStatistics en("EN");
        en.GameCompleted(60);
        RefusedWrites full(storage.storage().privateDir(), {"ENtoday.stat"});
        setLocal(2026, 3, 17, 9);
        en.GameCompleted(50);
    }
    PlayerStatistics again("EN");
    setLocal(2026, 3, 17, 10);
    again.GameCompleted(40);
    EXPECT_EQ(storage.read("ENdays.stat"), "20260315:85\r\n20260316:60\r\n");
}

TEST_F(StatsTest, DayWithoutGamesIsStoredWithMinusOne) {
    { PlayerStatistics fr("FR"); }
    setLocal(2026, 3, 18, 8);
    PlayerStatistics fr("FR");
    EXPECT_EQ(fr.today, "20260315");  // a day stays current until a game ends on another date
    fr.GameCompleted(90);
    // The days in between, 16 and 17 March, get no entry, because only the stored day is closed.
    EXPECT_EQ(storage_.read("FRdays.stat"), "20260315:-1\r\n");
    EXPECT_EQ(storage_.read("FRtoday.stat"), "stats:90\r\navg:90\r\ndate:20260318\r\n");
}

TEST_F(StatsTest, ClosingADayDropsEntriesOlderThanTheCutOff) {
    struct Case {
        const char* name;
        int y, m, d, hour, minute;
        const char* stored;  // the date of the day file, the day the game closes
        const char* cutoff;  // 360 days of 24 hours before the moment of the game
        const char* kept;    // what the days file keeps of the entries below
    };
    const char* history = "20250319:10\r\n20250320:20\r\n20250331:30\r\n20250401:40\r\n";
    const Case cases[] = {
        {"noon: the entry exactly 360 days back stays", 2026, 3, 15, 12, 0, "20260314", "20250320",
         "20250320:20\r\n20250331:30\r\n20250401:40\r\n"},
        // 360 days before 23:30 in winter time is 00:30 summer time a day later.
        {"summer time between then and now", 2026, 3, 26, 23, 30, "20260325", "20250401", "20250401:40\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempStorage storage;
        setLocal(2026, 3, 14, 12);
        storage.write("NLdays.stat", history);
        storage.write("NLtoday.stat", std::string("stats:50\r\navg:50\r\ndate:") + c.stored + "\r\n");
        PlayerStatistics nl("NL");
        EXPECT_EQ(nl.daystats.size(), 4u);  // old entries stay until a day is closed
        setLocal(c.y, c.m, c.d, c.hour, c.minute);
        EXPECT_EQ(std::to_string(nl.GetCutOffDateInt()), c.cutoff);
        ConsoleCapture console;
        nl.GameCompleted(60);
        EXPECT_EQ(storage.read("NLdays.stat"), std::string(c.kept) + c.stored + ":50\r\n");
        EXPECT_TRUE(console.contains(std::string("to old removing 20250319 ") + c.cutoff));
    }
}

TEST_F(StatsTest, BadDatesAndNumbersGetDefinedFallbacks) {
    // The refused keys are one with seven digits, one of letters, one with month 13, 30 February
    // and one with a leading space. The line without a colon yields no entry either.
    storage_.write("ESdays.stat",
                   "20260301:55\r\n2026031:1\r\nabcdefgh:2\r\n20261345:3\r\n20260230:4\r\n"
                   "no separator\r\n20260302:abc\r\n 20260303:5\r\n20260301:65\r\n");
    storage_.write("EStoday.stat", "stats:80,x,90\r\navg:70\r\ndate:tomorrow\r\n");
    ConsoleCapture console;
    PlayerStatistics es("ES");
    // The day file's date is unusable: a new day starts at once.
    EXPECT_EQ(es.today, "20260315");
    EXPECT_TRUE(es.todayStats.empty());
    EXPECT_EQ(storage_.read("EStoday.stat"), "stats:\r\navg:-1\r\ndate:20260315\r\n");
    EXPECT_TRUE(console.contains("2:[WARNING] Statistics day with an invalid date dropped,EStoday.stat,tomorrow"));
    // Invalid history keys are skipped; a later line of the same date wins; "abc" reads as 0.
    ASSERT_EQ(es.daystats.size(), 2u);
    EXPECT_EQ(es.daystats[0].date, "20260301");
    EXPECT_EQ(es.daystats[0].average, 65);
    EXPECT_EQ(es.daystats[1].date, "20260302");
    EXPECT_EQ(es.daystats[1].average, 0);
    for (const char* key : {"2026031", "abcdefgh", "20261345", "20260230", " 20260303"})
        EXPECT_TRUE(console.contains(std::string("Statistics entry with an invalid date ignored,ESdays.stat,") + key))
            << key;

    // Here the date is valid, so the day is kept and only the unreadable numbers become 0. The
    // average is taken as stored and not worked out again: 80, 0 and 90 would give 56.
    storage_.write("DEtoday.stat", "stats:80,x,90\r\navg:?\r\ndate:20260315\r\n");
    PlayerStatistics de("DE");
    EXPECT_EQ(de.todayStats, (std::vector<std::int32_t>{80, 0, 90}));
    EXPECT_EQ(de.todayAvg, 0);
}

TEST_F(StatsTest, NoResultIsLostToADamagedForeignOrHostileFile) {
    using testsupport::Damage;
    const std::string todayText = "stats:80,90\r\navg:85\r\ndate:20260315\r\n";
    const std::string daysText = "20260301:70\r\n20260302:60\r\n";
    for (const auto& c : testsupport::damageCases()) {
        // Only one of the two files is damaged at a time; the other is written intact, which shows
        // that trouble with one does not cost the contents of the other.
        for (bool damageToday : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (damageToday ? " today file" : " days file"));
            TempStorage storage;
            const auto dir = storage.storage().privateDir();
            const std::string name = damageToday ? "ENtoday.stat" : "ENdays.stat";
            const std::string& text = damageToday ? todayText : daysText;
            storage.write(damageToday ? "ENdays.stat" : "ENtoday.stat", damageToday ? daysText : todayText);
            testsupport::makeDamaged(dir / name, c.damage, text);
            setLocal(2026, 3, 15, 12);
            ConsoleCapture console;
            // The optional lets the object be built inside the inner scope, so that loading runs
            // under that guard, and still be used after it has ended.
            std::optional<PlayerStatistics> en;
            {
                testsupport::NoPermissionOverride asAPlayer;
                en.emplace("EN");
            }
            // The intact file must always be loaded; the damaged one only when its kind of damage
            // still leaves it readable.
            const bool todayKept = !damageToday || c.readable(), daysKept = damageToday || c.readable();
            if (todayKept) {
                EXPECT_EQ(en->todayStats, (std::vector<std::int32_t>{80, 90}));
            }
            if (daysKept) {
                EXPECT_EQ(en->daystats.size(), 2u);
            }
            if (c.readable()) {
                // The message, and with it front(), is evaluated only when the check fails, which
                // means there is at least one line.
                EXPECT_TRUE(console.lines.empty()) << console.lines.front();
            } else if (c.damage != Damage::Empty || damageToday) {
                // What could not be used is logged under its name and kept aside, as it was.
                EXPECT_TRUE(console.contains(name)) << (console.lines.empty() ? "" : console.lines.front());
                if (c.damage != Damage::Empty) {
                    // Content that is random bytes is set aside with the ending .damaged, the
                    // other unusable kinds with .unreadable.
                    const char* tag = c.damage == Damage::RandomBytes ? ".damaged" : ".unreadable";
                    EXPECT_TRUE(testsupport::stillThere(dir / (name + tag), c.damage, text));
                }
            }
            // A game the next day closes the stored day: the history keeps every earlier day.
            setLocal(2026, 3, 16, 12);
            en->GameCompleted(50);
            std::string days = storage.read("ENdays.stat");
            // When the day file was lost, loading began a new day without games, so 15 March
            // closes with -1 instead of 85.
            EXPECT_NE(days.find(todayKept ? "20260315:85\r\n" : "20260315:-1\r\n"), std::string::npos) << days;
            if (daysKept) {
                // The closed day is added behind the earlier entries, so their text must still
                // open the file.
                EXPECT_TRUE(days.starts_with(daysText)) << days;
            }
            EXPECT_EQ(storage.read("ENtoday.stat"), "stats:50\r\navg:50\r\ndate:20260316\r\n");
        }
    }
}

TEST_F(StatsTest, UnknownLanguageIsIgnored) {
    PlayerStatisticsMap stats;
    ConsoleCapture console;
    // The result is dropped with a warning; no statistics or file are created for a code outside
    // the seven.
    stats.GameCompleted("XX", 50);
    EXPECT_TRUE(console.contains("2:[WARNING] Game result for an unknown language ignored,XX,50"));
    EXPECT_FALSE(storage_.exists("XXtoday.stat"));
}

TEST(StatsDates, AddZeroesAndDateToStr) {
    EXPECT_EQ(PlayerStatistics::AddZeroes(7, 2), "07");
    EXPECT_EQ(PlayerStatistics::AddZeroes(12, 2), "12");
    EXPECT_EQ(PlayerStatistics::AddZeroes(2026, 4), "2026");
    // A number longer than the width keeps only its last digits, so 123 at width 2 becomes 23.
    EXPECT_EQ(PlayerStatistics::AddZeroes(123, 2), "23");
    EXPECT_EQ(PlayerStatistics::DateToStr(engine::LocalDate{2015, 3, 12}), "20150312");
    EXPECT_EQ(PlayerStatistics::ToInt("-1"), -1);
    // The whole text must be a number that fits. A trailing letter, an empty text or a value
    // beyond 32 bits gives 0, not the digits read so far.
    EXPECT_EQ(PlayerStatistics::ToInt("85x"), 0);
    EXPECT_EQ(PlayerStatistics::ToInt(""), 0);
    EXPECT_EQ(PlayerStatistics::ToInt("99999999999"), 0);
}

TEST_F(StatsTest, GetDateIsLocalMidnightAcrossSummerTimeChanges) {
    // 29 March 2026 lasts 23 hours, 25 October 2026 lasts 25 hours in this zone.
    struct Case {
        const char* date;
        const char* next;
        std::int64_t hours;
    };
    for (const Case& c : {Case{"20260329", "20260330", 23}, Case{"20261025", "20261026", 25},
                          Case{"20260228", "20260301", 24}, Case{"20241231", "20250101", 24}}) {
        SCOPED_TRACE(c.date);
        std::int64_t midnight = DayEntry{c.date, 0}.GetDate();
        EXPECT_EQ(PlayerStatistics::DateToStr(midnight), c.date);
        // One millisecond and two hours before midnight fall on the same date, the day before.
        // This fails if the computed midnight is an hour off in either direction.
        EXPECT_EQ(PlayerStatistics::DateToStr(midnight - 1), PlayerStatistics::DateToStr(midnight - 2 * kHour));
        EXPECT_NE(PlayerStatistics::DateToStr(midnight - 1), c.date);
        // Midnights are looked up by calendar date, so the distance between two follows the real
        // length of the day, 23 hours for 29 March, not a fixed 24.
        EXPECT_EQ((DayEntry{c.next, 0}.GetDate() - midnight), c.hours * kHour);
    }
}

TEST_F(StatsTest, DayCloseAcrossTheNightOfTheClockChange) {
    setLocal(2026, 10, 24, 23, 30);
    PlayerStatistics en("EN");
    en.GameCompleted(50);
    setLocal(2026, 10, 25, 2, 30);  // the hour that happens twice
    // Moves from the first 02:30 to the second one, in winter time. Both belong to 25 October, so
    // the game closes 24 October once and the new day keeps its date.
    clock_.advance(kHour);
    en.GameCompleted(70);
    EXPECT_EQ(storage_.read("ENdays.stat"), "20261024:50\r\n");
    EXPECT_EQ(en.today, "20261025");
}
