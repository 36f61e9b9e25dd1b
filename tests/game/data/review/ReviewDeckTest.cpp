#include "game/data/review/ReviewDeck.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../../../support/DamagedFiles.hpp"
#include "../../../support/CalendarDeviceTest.hpp"
#include "../../../support/GameTestSupport.hpp"
#include "../../../support/WordDbTestSupport.hpp"
#include "engine/core/Clock.hpp"
#include "engine/device/DeviceInfo.hpp"
#include "game/data/review/ReviewBook.hpp"
#include "game/data/stats/StatsCalendar.hpp"
#include "game/screens/multipicture/data/MultiPictureDbHandler.hpp"

using tavlora::ReviewAnswer;
using tavlora::ReviewDeck;
using tavlora::ReviewEntry;
using tavlora::StatsCalendar;
using tavlora::testing::ConsoleCapture;
using tavlora::testing::TempStorage;

namespace {

// A device whose wall clock and calendar date move together, in a zone with summer time.
class ReviewTest : public tavlora::testing::CalendarDeviceTest {
protected:
    ReviewTest() : CalendarDeviceTest(2027, 3, 20, 12) {}
};

struct Move {
    const char* what;
    std::optional<ReviewEntry> before;
    ReviewAnswer answer;
    // When the answer is given: local time, or (hoursAfter > 0) that many hours of the clock
    // after 23:30 on 27 March, the last evening of winter time.
    int day, hour, minute, hoursAfter;
    std::optional<ReviewEntry> after;
    const char* file;   // the review file afterwards
};

ReviewEntry box(int b, int y, int m, int d) { return {b, {y, m, d}}; }

}  // namespace

TEST_F(ReviewTest, BoxMovesAcrossTheStartOfSummerTime) {
    const std::optional<ReviewEntry> none;
    const Move moves[] = {
        {"a new word answered wrong: box 1, due the same day", none, ReviewAnswer::Wrong, 27, 23, 30, 0,
         box(1, 2027, 3, 27), "1/p1:1,20270327\r\n"},
        {"solved with a hint: box 1 as for a miss", box(3, 2027, 3, 30), ReviewAnswer::Hinted, 27, 23, 30, 0,
         box(1, 2027, 3, 27), "1/p1:1,20270327\r\n"},
        {"wrong in box 4: back to box 1", box(4, 2027, 3, 20), ReviewAnswer::Wrong, 28, 9, 0, 0,
         box(1, 2027, 3, 28), "1/p1:1,20270328\r\n"},
        {"right when due in box 1, the last minute of winter time: box 2, due the next day", box(1, 2027, 3, 27),
         ReviewAnswer::Right, 27, 23, 59, 0, box(2, 2027, 3, 28), "1/p1:2,20270328\r\n"},
        // 24 hours after 23:30 winter time is 00:30 on the 29th: a day of 86 400 000 ms would
        // still call it the 28th.
        {"right 24 clock hours later, past the short night: the 29th counts", box(2, 2027, 3, 28), ReviewAnswer::Right,
         0, 0, 0, 24, box(3, 2027, 4, 1), "1/p1:3,20270401\r\n"},
        {"right when due in box 3: box 4, a week on", box(3, 2027, 3, 28), ReviewAnswer::Right, 28, 0, 30, 0,
         box(4, 2027, 4, 4), "1/p1:4,20270404\r\n"},
        {"right when due in box 4: box 5, two weeks on", box(4, 2027, 3, 27), ReviewAnswer::Right, 28, 12, 0, 0,
         box(5, 2027, 4, 11), "1/p1:5,20270411\r\n"},
        {"right when overdue in box 5: leaves the review", box(5, 2027, 3, 21), ReviewAnswer::Right, 28, 3, 0, 0, none, ""},
        {"right the day before it is due: nothing changes", box(2, 2027, 3, 29), ReviewAnswer::Right, 28, 22, 0, 0,
         box(2, 2027, 3, 29), "1/p1:2,20270329\r\n"},
        {"right, not in the review: nothing is recorded", none, ReviewAnswer::Right, 28, 12, 0, 0, none, "<missing>"},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.what);
        storage_.storage().removePrivate("ENreview.stat");
        if (m.before) {
            storage_.write("ENreview.stat", "1/p1:" + std::to_string(m.before->box) + "," +
                                                std::to_string(StatsCalendar::dateInt(m.before->due)) + "\r\n");
        }
        if (m.hoursAfter > 0) {
            setLocal(2027, 3, 27, 23, 30);
            clock_.set(clock_.nowMs() + m.hoursAfter * kHour);
        } else {
            setLocal(2027, 3, m.day, m.hour, m.minute);
        }
        ReviewDeck deck("EN");
        deck.Record("1", "p1", m.answer);
        EXPECT_TRUE(deck.Save());
        EXPECT_EQ(deck.Entry("1", "p1"), m.after);
        EXPECT_EQ(storage_.read("ENreview.stat"), m.file);
    }
}

TEST_F(ReviewTest, DueWordsComeLongestOverdueFirstPerLevel) {
    storage_.write("ENreview.stat",
                   "1/late:1,20270320\r\n1/early:3,20270301\r\n1/tomorrow:2,20270321\r\n2/other:1,20270310\r\n"
                   "1/alsoearly:2,20270301\r\n");
    ReviewDeck deck("EN");
    const engine::LocalDate today{2027, 3, 20};
    EXPECT_EQ(deck.Due("1", today), (std::vector<std::string>{"alsoearly", "early", "late"}));
    EXPECT_EQ(deck.DueCount("1", today), 3);
    EXPECT_EQ(deck.DueCount("2", today), 1);
    EXPECT_EQ(deck.DueCount("3", today), 0);
    EXPECT_EQ(deck.DueCount("1", {2027, 3, 21}), 4);
}

TEST_F(ReviewTest, WhatTheFileCannotHoldIsKeptAsideOrDroppedAndTheRestPlaysOn) {
    ConsoleCapture log;
    // One good entry among lines that are not review entries, another stat file's line, an
    // entry of a picture the word file no longer has and one due further ahead than its box
    // allows (the clock was put back).
    const std::string text = "1/p1:1,20270320\r\nstats:85,70\r\n1/p2:7,20270320\r\n1/p3:2,2027032\r\n/p4:1,20270320\r\n"
                             "1/gone:1,20270320\r\n2/p5:2,20300101\r\n";
    storage_.write("ENreview.stat", text);
    tavlora::MultiPictureDbHandler db;
    db.LoadCSV(tavlora::testing::generatedWordFile(6, "1") + "p5.ai;w5;n5;2;\r\n");
    tavlora::ReviewBook book(std::make_shared<tavlora::MultiPictureDbHandler>(db));
    auto& deck = book.deck("EN");
    EXPECT_EQ(deck.size(), 2u);
    EXPECT_EQ(deck.Entry("2", "p5"), box(2, 2027, 3, 21));
    EXPECT_EQ(storage_.read("ENreview.stat.damaged"), text);
    EXPECT_EQ(storage_.read("ENreview.stat"), "1/p1:1,20270320\r\n2/p5:2,20270321\r\n");
    EXPECT_TRUE(log.contains("Review entry not understood"));
    EXPECT_TRUE(log.contains("no longer has"));

    // Bytes that are no stat file at all, or a file that cannot be read: the deck starts empty,
    // what was there is kept, and the next answer is recorded.
    for (auto damage : {testsupport::Damage::RandomBytes, testsupport::Damage::Folder, testsupport::Damage::Fifo}) {
        SCOPED_TRACE(static_cast<int>(damage));
        testsupport::TempDir dir{"review-damaged"};
        engine::Storage storage(dir.path / "data", TAVLORA_SOURCE_DIR);
        engine::Storage::setGlobal(&storage);
        testsupport::makeDamaged(dir.path / "data" / "ENreview.stat", damage, "1/p1:1,20270320\r\n");
        ReviewDeck damaged("EN");
        damaged.Record("1", "p2", ReviewAnswer::Wrong);
        EXPECT_TRUE(damaged.Save());
        EXPECT_EQ(damaged.Entry("1", "p2"), box(1, 2027, 3, 20));
        const char* aside = damage == testsupport::Damage::RandomBytes ? "ENreview.stat.damaged" : "ENreview.stat.unreadable";
        EXPECT_TRUE(testsupport::stillThere(dir.path / "data" / aside, damage, "1/p1:1,20270320\r\n"));
        EXPECT_EQ(storage.readPrivate("ENreview.stat").value_or(""), "1/p2:1,20270320\r\n");
        engine::Storage::setGlobal(&storage_.storage());
    }
}
