#include "game/data/review/ReviewBoxes.hpp"

#include "game/data/stats/StatsCalendar.hpp"

namespace tavlora {

namespace {
// Days since 1970-01-01 of a proleptic Gregorian date (the days-from-civil method of H. Hinnant).
long dayNumber(const engine::LocalDate& date) {
    const int y = date.year - (date.month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int mp = (date.month + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + date.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<long>(era) * 146097 + doe - 719468;
}
}  // namespace

engine::LocalDate ReviewBoxes::addDays(engine::LocalDate date, int days) {
    for (int i = 0; i < days; ++i) date = StatsCalendar::nextDay(date);
    for (int i = 0; i > days; --i) date = StatsCalendar::previousDay(date);
    return date;
}

long ReviewBoxes::daysBetween(const engine::LocalDate& from, const engine::LocalDate& to) {
    return dayNumber(to) - dayNumber(from);
}

bool ReviewBoxes::isDue(const ReviewEntry& entry, const engine::LocalDate& today) {
    return daysBetween(entry.due, today) >= 0;
}

std::optional<ReviewEntry> ReviewBoxes::next(const std::optional<ReviewEntry>& current, ReviewAnswer answer,
                                             const engine::LocalDate& today) {
    if (answer != ReviewAnswer::Right) return ReviewEntry{1, today};
    // A right answer counts only for a word that waits for it: one not in the review, or not
    // due yet, stays where it is.
    if (!current || !isDue(*current, today)) return current;
    if (current->box >= kBoxes) return std::nullopt;
    const int box = current->box + 1;
    return ReviewEntry{box, addDays(today, intervalDays(box))};
}

}  // namespace tavlora
