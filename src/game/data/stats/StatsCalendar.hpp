#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Clock.hpp"
#include "engine/device/DeviceInfo.hpp"

namespace tavlora {

// The local calendar of the statistics store. The date of "now" comes from the device
// (DeviceInfo::today, injectable); moments are milliseconds since 1970-01-01 UTC from a wall
// clock, the system's unless a test sets its own. Local time follows the process's time zone.
class StatsCalendar {
public:
    static constexpr std::int64_t kMillisecondsPerDay = 86400000;

    // `wallClock` reads milliseconds since the Unix epoch; nullptr restores the system clock.
    static void setClock(const engine::Clock* wallClock);
    static std::int64_t nowMs();
    static engine::LocalDate today();

    static engine::LocalDate localDate(std::int64_t epochMs);
    // The moment of local midnight at the start of `date`.
    static std::int64_t localMidnightMs(const engine::LocalDate& date);
    // An eight-digit text YYYYMMDD naming a real calendar date, years 1900 to 9999.
    static std::optional<engine::LocalDate> parseDate(std::string_view text);

    // Whole calendar days (proleptic Gregorian), free of time zones and summer time.
    static engine::LocalDate nextDay(const engine::LocalDate& date);
    static engine::LocalDate previousDay(const engine::LocalDate& date);
    static int weekday(const engine::LocalDate& date);   // 0 Sunday .. 6 Saturday
    // Days since 1970-01-01 (negative before it): the distance of two dates is a subtraction.
    static long dayNumber(const engine::LocalDate& date);
    static int dateInt(const engine::LocalDate& date) { return date.year * 10000 + date.month * 100 + date.day; }
};

}  // namespace tavlora
