#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/device/DeviceInfo.hpp"
#include "game/data/stats/DayEntry.hpp"

namespace tavlora {

// A made-up but plausible history of one learning language, for looking at and measuring the
// statistics graph: the language is installed on the first day (kept as a day of -1, as the
// store does when the first game comes on a later date), then played on about three days of
// four, one to three games a day, with scores that start near 45 % and climb towards 85 %.
// The last day is the current day, with its games.
struct ResultHistory {
    std::string lang;
    std::vector<DayEntry> days;            // the earlier days, oldest first
    std::string today;                     // eight-digit date of the last day
    std::vector<std::int32_t> todayGames;  // that day's percentages (may be empty)

    // `days` calendar days ending with `last`; the same seed gives the same history.
    static ResultHistory Make(const std::string& lang, const engine::LocalDate& last, int days, std::uint64_t seed,
                              bool installDay = true);

    // The two stat files' contents, exactly as the store writes them.
    std::string DaysFileText() const;
    std::string TodayFileText() const;
    std::string DaysFileName() const { return lang + "days.stat"; }
    std::string TodayFileName() const { return lang + "today.stat"; }
};

}  // namespace tavlora
