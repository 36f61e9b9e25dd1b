// The mapping of stored days to graph points, and the graph drawn from them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "../../../support/UiTestEnv.hpp"
#include "game/data/stats/PlayerStatistics.hpp"
#include "game/data/stats/StatsCalendar.hpp"
#include "game/screens/statsscreen/DayEntryToGraphMapper.hpp"
#include "framework/SimpleTextField.hpp"
#include "framework/plugins/PluginLanguage.hpp"
#include "framework/utils/l.hpp"
#include "game/screens/statsscreen/LineGraph.hpp"

using namespace tavlora;

namespace {

// Local time with summer time, for the days on which the clock changes.
class AmsterdamTime {
public:
    AmsterdamTime() {
        if (const char* tz = std::getenv("TZ")) old_ = tz;
        setenv("TZ", "Europe/Amsterdam", 1);
        tzset();
    }
    ~AmsterdamTime() {
        if (old_.empty()) unsetenv("TZ");
        else setenv("TZ", old_.c_str(), 1);
        tzset();
    }

private:
    std::string old_;
};

struct StatsFiles {
    std::string days, today;
};

// The stored files, read on the day the today file names (the device's date follows it).
PlayerStatistics statsOf(uitest::UiTestEnv& env, const StatsFiles& f) {
    const auto at = f.today.find("date:");
    if (at != std::string::npos)
        if (auto d = StatsCalendar::parseDate(f.today.substr(at + 5, 8))) env.rt->device().today = [d = *d] { return d; };
    env.rt->storage().writePrivate("ENdays.stat", f.days);
    env.rt->storage().writePrivate("ENtoday.stat", f.today);
    return PlayerStatistics("EN");
}

std::string dates(const std::vector<GraphItem>& items, const std::vector<DayEntry>& entries) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i)
        out += entries[i].date.substr(6) + (items[i].skippoint ? "- " : "+ ");
    return out;
}

TEST(GraphMapping, StoredDaysBecomeOnePointPerCalendarDay) {
    AmsterdamTime tz;
    uitest::UiTestEnv env;
    struct Case {
        const char* what;
        StatsFiles files;
        const char* days;   // day of the month of each point, "+" with a result, "-" without
    };
    const Case cases[] = {
        {"three consecutive days", {"20261201:50\r\n20261202:60\r\n", "stats:70\r\navg:70\r\ndate:20261203\r\n"},
         "01+ 02+ 03+ "},
        {"read out of order; today without a game is left out",
         {"20261204:40\r\n20261201:50\r\n", "stats:\r\navg:-1\r\ndate:20261205\r\n"}, "01+ 02- 03- 04+ "},
        {"a stored -1 day before the first result", {"20261208:-1\r\n20261210:80\r\n", "stats:\r\navg:-1\r\ndate:20261211\r\n"},
         "08- 09- 10+ "},
        {"summer time ends on 25 October", {"20261024:50\r\n20261027:60\r\n", "stats:\r\navg:-1\r\ndate:20261028\r\n"},
         "24+ 25- 26- 27+ "},
        {"summer time starts on 29 March", {"20260327:50\r\n20260329:60\r\n20260331:70\r\n", "stats:\r\navg:-1\r\ndate:20260401\r\n"},
         "27+ 28- 29+ 30- 31+ "},
        {"over the end of a leap February", {"20280227:50\r\n", "stats:60\r\navg:60\r\ndate:20280301\r\n"}, "27+ 28- 29- 01+ "},
        {"no results at all", {"", "stats:\r\navg:-1\r\ndate:20261205\r\n"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerStatistics stats = statsOf(env, c.files);
        auto entries = DayEntryToGraphMapper::PatchEmptyDays(DayEntryToGraphMapper::GetPointsFromStats(stats));
        auto items = DayEntryToGraphMapper::Map(stats);
        ASSERT_EQ(items.size(), entries.size());
        EXPECT_EQ(dates(items, entries), c.days);
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].time, static_cast<int>(i));
            EXPECT_EQ(items[i].val, entries[i].average);
        }
    }
}

TEST(GraphMapping, LabelsNameTheWeekdayTheDayAndTheMonthAtItsFirstAndAtTheFirstPoint) {
    uitest::UiTestEnv env;
    PlayerStatistics stats = statsOf(env, {"20261130:50\r\n20261201:60\r\n", "stats:70\r\navg:70\r\ndate:20261202\r\n"});
    auto items = DayEntryToGraphMapper::Map(stats);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].subtext, "Mon");   // 30 November 2026
    EXPECT_EQ(items[1].subtext, "Tue");
    EXPECT_EQ(items[1].subtext2, "1");
    EXPECT_EQ(items[2].subtext2, "2");
    auto text = [](const GraphItem& i) { return std::dynamic_pointer_cast<engine::TextField>(i.extradisplay)->text(); };
    ASSERT_TRUE(items[0].extradisplay);
    EXPECT_EQ(text(items[0]), "November 2026");
    ASSERT_TRUE(items[1].extradisplay);
    EXPECT_EQ(text(items[1]), "December 2026");
    EXPECT_FALSE(items[2].extradisplay);
}

TEST(GraphMapping, GapFillingEndsForAnyTwoDatesAndWalksYearsQuickly) {
    uitest::UiTestEnv env;
    // A player back after 300 days: every day between is one filler.
    PlayerStatistics stats = statsOf(env, {"20260227:70\r\n", "stats:90\r\navg:90\r\ndate:20261224\r\n"});
    auto items = DayEntryToGraphMapper::Map(stats);
    ASSERT_EQ(items.size(), 301u);
    EXPECT_FALSE(items.front().skippoint);
    EXPECT_FALSE(items.back().skippoint);
    int fillers = 0;
    for (const auto& i : items) fillers += i.skippoint;
    EXPECT_EQ(fillers, 299);
    // Two centuries between neighbours, neighbours on one date, and the last days the date
    // reader takes (years up to 9999): the walk ends. The graph itself never asks for more
    // than its window (see below).
    auto far = DayEntryToGraphMapper::PatchEmptyDays({{"19000101", 10}, {"20991231", 20}, {"20991231", 30}});
    EXPECT_EQ(far.size(), 73049u + 1);
    EXPECT_EQ(far.front().date, "19000101");
    EXPECT_EQ(far[far.size() - 2].date, "20991231");
    EXPECT_EQ(far.back().average, 30);
    auto last = DayEntryToGraphMapper::PatchEmptyDays({{"99991201", 10}, {"99991231", 20}});
    EXPECT_EQ(last.size(), 31u);
    EXPECT_EQ(last.back().date, "99991231");
}

// Days after today (a damaged line, a clock that was once far ahead) stay out of the graph, and
// so do days older than the store keeps: a visit makes at most one point per day it can show,
// the newest no later than today.
TEST(GraphMapping, TheGraphEndsAtTodayWhateverDatesAreStored) {
    uitest::UiTestEnv env;
    const std::string history = "20261201:50\r\n20261222:60\r\n";
    struct Case {
        const char* what;
        StatsFiles files;
        std::size_t points;
        const char* last;  // the newest point's date
    };
    const Case cases[] = {
        {"tomorrow in the history", {history + "20261225:70\r\n", "stats:80\r\navg:80\r\ndate:20261224\r\n"}, 24,
         "20261224"},
        {"the end of 2099 in the history", {history + "20991231:70\r\n", "stats:\r\navg:-1\r\ndate:20261224\r\n"},
         22, "20261222"},
        {"the last day of 9999 in the history", {history + "99991231:70\r\n", "stats:80\r\navg:80\r\ndate:20261224\r\n"},
         24, "20261224"},
        {"a history older than the store keeps", {"20241224:40\r\n" + history, "stats:80\r\navg:80\r\ndate:20261224\r\n"},
         24, "20261224"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerStatistics stats = statsOf(env, c.files);
        auto items = DayEntryToGraphMapper::Map(stats);
        auto entries = DayEntryToGraphMapper::PatchEmptyDays(DayEntryToGraphMapper::GetPointsFromStats(stats));
        ASSERT_EQ(items.size(), c.points);
        EXPECT_EQ(entries.front().date, "20261201");
        EXPECT_EQ(entries.back().date, c.last);
    }
    // The day file itself dated after today (its games are not today's): the history up to
    // today is the graph.
    for (const char* date : {"20261225", "20991231", "99991231"}) {
        SCOPED_TRACE(date);
        PlayerStatistics stats = statsOf(env, {history, "stats:80\r\navg:80\r\ndate:20261224\r\n"});
        stats.today = date;
        auto entries = DayEntryToGraphMapper::PatchEmptyDays(DayEntryToGraphMapper::GetPointsFromStats(stats));
        EXPECT_EQ(DayEntryToGraphMapper::Map(stats).size(), 22u);
        EXPECT_EQ(entries.back().date, "20261222");
    }
}

std::vector<GraphItem> points(std::initializer_list<int> vals) {
    std::vector<GraphItem> items;
    int t = 0;
    for (int v : vals) {
        GraphItem g;
        g.val = v;
        g.time = t++;
        g.skippoint = v == -1;
        items.push_back(g);
    }
    return items;
}

TEST(LineGraph, DrawsDotsAndJoinsTheResultsAcrossDaysWithout) {
    uitest::UiTestEnv env;
    LineGraph graph(nullptr, 810);
    EXPECT_EQ(graph.sizepertimeunit, 115);
    EXPECT_EQ(graph.leadin, 57);
    graph.SetPoints(points({50, 60, 70}), 100);
    EXPECT_EQ(graph.linePath(), (std::vector<engine::Point>{{57, 405}, {172, 324}, {287, 243}}));
    EXPECT_EQ(graph.dotCentres().size(), 3u);
    EXPECT_EQ(graph.FurtestItem(), 0);
    EXPECT_EQ(graph.offsetlimitleft, 0);

    // The 1st and the 4th: one straight line over the two days without, and two dots.
    graph.SetPoints(points({40, -1, -1, 100}), 100);
    EXPECT_EQ(graph.linePath(), (std::vector<engine::Point>{{57, 486}, {402, 0}}));
    EXPECT_EQ(graph.dotCentres(), (std::vector<engine::Point>{{57, 486}, {402, 0}}));

    // A -1 day before the first result has its column but no line: the line starts at the result.
    graph.SetPoints(points({-1, 80, 90}), 100);
    EXPECT_EQ(graph.linePath().front(), (engine::Point{172, 162}));
    EXPECT_EQ(graph.dotCentres().size(), 2u);
    graph.SetPoints(points({-1, -1}), 100);
    EXPECT_TRUE(graph.linePath().empty());

    // The clip reaches above the square far enough for a 100 % dot and the line to it.
    const engine::Rect mask = *graph.masker->mask();
    EXPECT_LE(mask.y, -(graph.dotr + 6));
    EXPECT_GE(mask.y + mask.h, 810 + 120);
}

TEST(LineGraph, EightDaysScrollBetweenTheNewestAndTheFirstDay) {
    uitest::UiTestEnv env;
    LineGraph graph(nullptr, 810);
    graph.SetPoints(points({10, 20, 30, 40, 50, 60, 70, 80}), 100);
    EXPECT_EQ(graph.FurtestItem(), 862 - 810 + 57);
    graph.ResetOffset();
    EXPECT_EQ(graph.moveroffset, -109);
    // The newest point sits leadin units left of the square's right edge.
    EXPECT_EQ(graph.xOf(graph.graphitems.back()) + graph.moveroffset, 810 - 57);
    graph.MoveOffset(60);
    EXPECT_EQ(graph.moveroffset, -49);
    EXPECT_EQ(graph.mover->x(), -49);
    graph.MoveOffset(500);   // never beyond the first day
    EXPECT_EQ(graph.moveroffset, 0);
    graph.MoveOffset(-5000);
    EXPECT_EQ(graph.moveroffset, -109);
}

TEST(LineGraph, AYearShowsOnlyWhatIsNearTheVisibleWindow) {
    uitest::UiTestEnv env;
    LineGraph graph(nullptr, 810);
    std::vector<GraphItem> year;
    for (int i = 0; i < 365; ++i) {
        GraphItem g;
        g.time = i;
        g.val = i % 3 == 0 ? -1 : 40 + i % 50;
        g.skippoint = g.val == -1;
        g.subtext = "Mon";
        g.subtext2 = std::to_string(i % 28 + 1);
        year.push_back(g);
    }
    graph.SetPoints(year, 100);
    graph.ResetOffset();
    const int shown = graph.shownNodes();
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, graph.contentNodes() / 10);
    // Whatever is in the window is shown, whichever way it was scrolled.
    for (int delta : {3000, 20000, -7000, 100000}) {
        graph.MoveOffset(delta);
        for (const auto& c : graph.mover->children()) {
            engine::Rect b = c->bounds();
            if (c->name == "line") continue;
            if (b.x + b.w + graph.moveroffset > 0 && b.x + graph.moveroffset < 810) {
                EXPECT_TRUE(c->visible()) << c->name;
            }
        }
        for (const auto& c : graph.line->children()) {
            engine::Rect b = c->bounds();
            if (b.x + b.w + graph.moveroffset > 0 && b.x + graph.moveroffset < 810) {
                EXPECT_TRUE(c->visible()) << c->name;
            }
        }
    }
}

TEST(LineGraph, WeekdayNamesOfNeighbouringDaysStaySeparateInEveryInterfaceLanguage) {
    // "mar.mer.jeu." and "torsfre" read as one word when each name takes its whole day.
    uitest::UiTestEnv env;
    LineGraph graph(nullptr, 810);
    for (const char* code : {"NL", "EN", "DE", "DK", "FR", "SE", "ES"}) {
        SCOPED_TRACE(code);
        PluginLanguage::loadLanguage(std::string(code));
        std::vector<GraphItem> week;
        for (int i = 0; i < 8; ++i) {
            GraphItem g;
            g.time = i;
            g.val = 50;
            g.subtext = l("stats.day_" + std::to_string(i % 7));
            g.subtext2 = std::to_string(20 + i);
            week.push_back(g);
        }
        graph.SetPoints(week, 100);
        std::vector<const SimpleTextField*> names;
        for (const auto& c : graph.mover->children())
            if (c->name == "daylabel") names.push_back(dynamic_cast<const SimpleTextField*>(c.get()));
        ASSERT_EQ(names.size(), week.size());
        for (std::size_t i = 0; i + 1 < names.size(); ++i) {
            // Left-aligned: the letters run from 2 units in to 2 units short of the text's width.
            const double end = names[i]->x() + names[i]->textWidth() - 2, next = names[i + 1]->x() + 2;
            EXPECT_GE(next - end, 10) << names[i]->text() << " " << names[i + 1]->text();
        }
    }
    PluginLanguage::loadLanguage(std::string("EN"));
}

TEST(LineGraph, AMonthLabelNeverRunsIntoTheNextMonthsLabel) {
    // A history that starts a few days before the 1st: the first day and the 1st both carry
    // their month's name.
    uitest::UiTestEnv env;
    LineGraph graph(nullptr, 810);
    struct Case {
        const char* days;
        bool firstShown;   // whether the first day's month still has room to be named
    } cases[] = {
        {"20261130:50\r\n20261201:60\r\n", false},   // one day before the 1st: no room
        {"20261129:50\r\n20261201:60\r\n", true},    // two days: room for a smaller name
        {"20261101:50\r\n20261201:60\r\n", true},    // a whole month: its full size
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        PlayerStatistics stats = statsOf(env, {c.days, "stats:70\r\navg:70\r\ndate:20261202\r\n"});
        graph.SetPoints(DayEntryToGraphMapper::Map(stats), 100);
        std::vector<const SimpleTextField*> months;
        for (const auto& n : graph.mover->children())
            if (auto* t = dynamic_cast<const SimpleTextField*>(n.get()); t && t->text().find("2026") != std::string::npos)
                months.push_back(t);
        ASSERT_EQ(months.size(), c.firstShown ? 2u : 1u);
        EXPECT_EQ(months.back()->text(), "December 2026");
        EXPECT_LE(months.back()->textWidth(), months.back()->width());
        if (c.firstShown) {
            EXPECT_EQ(months.front()->text(), "November 2026");
            EXPECT_LT(months.front()->x() + months.front()->textWidth(), months.back()->x());
        }
    }
}

}  // namespace
