#include "game/data/review/ReviewBoxes.hpp"

#include "game/data/stats/StatsCalendar.hpp"

namespace tavlora {

engine::LocalDate ReviewBoxes::addDays(engine::LocalDate date, int days) {
    for (int i = 0; i < days; ++i) date = StatsCalendar::nextDay(date);
    for (int i = 0; i > days; --i) date = StatsCalendar::previousDay(date);
    return date;
}

long ReviewBoxes::daysBetween(const engine::LocalDate& from, const engine::LocalDate& to) {
    return StatsCalendar::dayNumber(to) - StatsCalendar::dayNumber(from);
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
