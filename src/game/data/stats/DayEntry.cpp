/*
 * Cuts the stored text into year, month and day, so "20240305" gives 2024, 3 and 5, and converts
 * them through StatsCalendar.
 */
#include "game/data/stats/DayEntry.hpp"

#include "game/data/stats/StatsCalendar.hpp"

namespace tavlora {

std::int64_t DayEntry::GetDate() const {
    auto digits = [&](std::size_t from, std::size_t count) {
        int v = 0;
        // A short text ends the loop early and a non-digit counts as 0.
        for (std::size_t i = from; i < from + count && i < date.size(); ++i)
            v = v * 10 + (date[i] >= '0' && date[i] <= '9' ? date[i] - '0' : 0);
        return v;
    };
    return StatsCalendar::localMidnightMs({digits(0, 4), digits(4, 2), digits(6, 2)});
}

}  // namespace tavlora
