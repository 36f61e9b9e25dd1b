/*
 * Selects, pads and labels the days in a fixed order. The index in the padded list becomes the
 * point's place on the time axis, so gaps must be filled before GetPoint runs, or a missing week
 * would shrink to a single step. An average of -1 marks a day without a result: PatchEmptyDays
 * sets it on fillers and GetPoint turns it into `skippoint`.
 */
#include "game/screens/statsscreen/DayEntryToGraphMapper.hpp"

#include <algorithm>

#include "framework/SimpleTextField.hpp"
#include "framework/utils/l.hpp"
#include "game/data/stats/StatsCalendar.hpp"

namespace tavlora {

std::vector<DayEntry> DayEntryToGraphMapper::GetPointsFromStats(const PlayerStatistics& stats) {
    const engine::LocalDate now = StatsCalendar::today();
    const long last = StatsCalendar::dayNumber(now);
    const long first = last - PlayerStatistics::kKeepDays;
    // Both ends are included: if kKeepDays were 30, day 1000 would admit 970 to 1000, 31 days.
    // Entries with an unreadable date are dropped here.
    auto shown = [&](const DayEntry& e) {
        auto d = StatsCalendar::parseDate(e.date);
        if (!d) return false;
        const long day = StatsCalendar::dayNumber(*d);
        return day >= first && day <= last;
    };
    std::vector<DayEntry> entries;
    for (const auto& e : stats.daystats)
        if (shown(e)) entries.push_back(e);
    DayEntry today = stats.TodayToDayEntry();
    // Added last, so the stable sort keeps it behind a stored entry of the same date.
    if (today.average != -1 && shown(today)) entries.push_back(today);
    return entries;
}

void DayEntryToGraphMapper::OrderByDate(std::vector<DayEntry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const DayEntry& a, const DayEntry& b) {
        return PlayerStatistics::ToInt(a.date) < PlayerStatistics::ToInt(b.date);
    });
}

std::vector<DayEntry> DayEntryToGraphMapper::PatchEmptyDays(const std::vector<DayEntry>& input) {
    std::vector<DayEntry> sorted = input;
    OrderByDate(sorted);
    std::vector<DayEntry> out;
    out.reserve(sorted.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        out.push_back(sorted[i]);
        // The last entry has no neighbour to fill towards, so no filler follows it.
        if (i + 1 == sorted.size()) break;
        auto from = StatsCalendar::parseDate(sorted[i].date);
        auto to = StatsCalendar::parseDate(sorted[i + 1].date);
        if (!from || !to) continue;
        // Entries for 28 February and 2 March 2024 get fillers for 29 February and 1 March; equal
        // or adjacent dates get none.
        const int end = StatsCalendar::dateInt(*to);
        // One filler per calendar day strictly between the two; stops on reaching (or, for a
        // date the walk cannot hit exactly, passing) the next entry's date.
        for (engine::LocalDate d = StatsCalendar::nextDay(*from); StatsCalendar::dateInt(d) < end; d = StatsCalendar::nextDay(d))
            out.push_back({PlayerStatistics::DateToStr(d), -1});
    }
    return out;
}

std::string DayEntryToGraphMapper::GetMonth(const engine::LocalDate& date) {
    // The translation keys count from 0, so month 3 reads "stats.month_2".
    return l("stats.month_" + std::to_string(date.month - 1)) + " " + PlayerStatistics::AddZeroes(date.year, 4);
}

GraphItem DayEntryToGraphMapper::GetPoint(const DayEntry& entry, int index) {
    GraphItem item;
    item.val = entry.average;
    item.time = index;
    item.skippoint = entry.average == -1;
    auto date = StatsCalendar::parseDate(entry.date);
    if (!date) return item;   // not a calendar date: a point without labels
    item.subtext = l("stats.day_" + std::to_string(StatsCalendar::weekday(*date)));
    item.subtext2 = std::to_string(date->day);
    // Fillers pass through here too, so a month whose 1st has no result still gets its label
    // there. Index 0 names the month in which the graph starts.
    if (date->day == 1 || index == 0) {
        auto month = SimpleTextField::create("GraphSubtext3");
        month->name = "monthlabel";
        month->setWidth(500);
        month->setText(GetMonth(*date));
        // Measured last, because the text height depends on the text just set.
        month->setHeight(month->textHeight());
        item.extradisplay = month;
    }
    return item;
}

std::vector<GraphItem> DayEntryToGraphMapper::Map(const PlayerStatistics& stats) {
    std::vector<DayEntry> entries = GetPointsFromStats(stats);
    if (entries.empty()) return {};
    entries = PatchEmptyDays(entries);
    std::vector<GraphItem> items;
    items.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) items.push_back(GetPoint(entries[i], static_cast<int>(i)));
    return items;
}

}  // namespace tavlora
