/*
 * Turns epoch milliseconds into local dates and back, and checks, steps and numbers dates with
 * integer arithmetic. A clock given to setClock changes nowMs but not today, which asks the
 * device, so a test that fixes the moment has to fix both. The stepping functions expect a month
 * from 1 to 12, as parseDate ensures for its results.
 */
#include "game/data/stats/StatsCalendar.hpp"

#include <chrono>
#include <ctime>

namespace tavlora {

namespace {
// Borrowed, not owned: the clock must stay alive until setClock replaces it or clears it with
// nullptr.
const engine::Clock* g_clock = nullptr;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return kDays[month - 1] + (month == 2 && leapYear(year) ? 1 : 0);
}
}  // namespace

void StatsCalendar::setClock(const engine::Clock* wallClock) { g_clock = wallClock; }

std::int64_t StatsCalendar::nowMs() {
    if (g_clock) return g_clock->nowMs();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

engine::LocalDate StatsCalendar::today() { return engine::DeviceInfo::global().today(); }

engine::LocalDate StatsCalendar::localDate(std::int64_t epochMs) {
    // Plain division would round -1 ms up to second 0; floorDiv gives second -1.
    std::time_t t = static_cast<std::time_t>(floorDiv(epochMs, 1000));
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::int64_t StatsCalendar::localMidnightMs(const engine::LocalDate& date) {
    std::tm tm{};
    tm.tm_year = date.year - 1900;
    tm.tm_mon = date.month - 1;
    tm.tm_mday = date.day;
    tm.tm_isdst = -1;  // let the time zone decide whether summer time applies that night
    std::time_t t = std::mktime(&tm);
    return static_cast<std::int64_t>(t) * 1000;
}

std::optional<engine::LocalDate> StatsCalendar::parseDate(std::string_view text) {
    if (text.size() != 8) return std::nullopt;
    int v[8];
    for (std::size_t i = 0; i < 8; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        v[i] = text[i] - '0';
    }
    engine::LocalDate d{v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3], v[4] * 10 + v[5], v[6] * 10 + v[7]};
    if (d.year < 1900 || d.month < 1 || d.month > 12 || d.day < 1) return std::nullopt;
    // Comes after the month check because daysInMonth indexes its table with the month; 20230229
    // fails here, 20240229 passes.
    if (d.day > daysInMonth(d.year, d.month)) return std::nullopt;
    return d;
}

engine::LocalDate StatsCalendar::nextDay(const engine::LocalDate& d) {
    engine::LocalDate n = d;
    if (++n.day > daysInMonth(n.year, n.month)) {
        n.day = 1;
        if (++n.month > 12) {
            n.month = 1;
            ++n.year;
        }
    }
    return n;
}

engine::LocalDate StatsCalendar::previousDay(const engine::LocalDate& d) {
    engine::LocalDate p = d;
    if (--p.day < 1) {
        if (--p.month < 1) {
            p.month = 12;
            --p.year;
        }
        p.day = daysInMonth(p.year, p.month);
    }
    return p;
}

long StatsCalendar::dayNumber(const engine::LocalDate& date) {
    // The days-from-civil method of H. Hinnant.
    const int y = date.year - (date.month <= 2 ? 1 : 0);
    // Subtracting 399 makes the division round down for negative years: -1 gives era -1, not 0.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Counts months from March as 0, so that a leap day ends the year.
    const int mp = (date.month + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + date.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era 4 gives 584388 and doe is 135080; subtracting 719468 leaves 0.
    return static_cast<long>(era) * 146097 + doe - 719468;
}

int StatsCalendar::weekday(const engine::LocalDate& date) {
    // 1970-01-01 was a Thursday.
    const long days = dayNumber(date);
    // Adding 7 lifts a negative remainder and 4 stands for Thursday: day -1 gives 10 % 7 = 3,
    // Wednesday.
    return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

}  // namespace tavlora
