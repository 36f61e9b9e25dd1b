/*
 * Generates a made-up run of results for one language and formats it as the text of the two
 * statistics files. Make walks day by day up to the given last date, drawing from a single seeded
 * generator. The last day fills today and todayGames, while earlier days become averages in days;
 * the two text methods only format these members.
 */
#include "game/data/stats/ResultHistory.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include "game/data/stats/PlayerStatistics.hpp"
#include "game/data/stats/StatsCalendar.hpp"

namespace tavlora {

ResultHistory ResultHistory::Make(const std::string& lang, const engine::LocalDate& last, int days,
                                  std::uint64_t seed, bool installDay) {
    ResultHistory h;
    h.lang = lang;
    days = std::max(1, days);
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    std::normal_distribution<double> noise(0, 9);

    engine::LocalDate first = last;
    // Takes days - 1 steps back because the range includes the last date: 3 days ending on the
    // 10th start on the 8th.
    for (int i = 1; i < days; ++i) first = StatsCalendar::previousDay(first);
    engine::LocalDate d = first;
    for (int i = 0; i < days; ++i, d = StatsCalendar::nextDay(d)) {
        const bool isLast = i == days - 1;
        // The install day is recorded without games, as -1. A single day is never one, since it is
        // also the last day.
        const bool install = installDay && i == 0 && days > 1;
        std::vector<std::int32_t> games;
        // The last day always gets games, other days about three times in four. The short-circuit
        // skips a draw, so reordering these tests changes the history a seed produces.
        if (!install && (isLast || unit(rng) < 0.75)) {
            // Learning shows: the expected score rises with the days played, with good and bad days.
            const double progress = days > 1 ? static_cast<double>(i) / (days - 1) : 1.0;
            // Runs from 45 on the first day to 85 on the last, with 65 halfway.
            const double expected = 45 + 40 * progress;
            // The draw lies below 1, so the cast gives 0 to 2 and the count is 1 to 3.
            const int count = 1 + static_cast<int>(unit(rng) * 3);
            for (int g = 0; g < count; ++g) {
                // Results come in steps of 5 (one of 20 questions).
                double v = std::clamp(expected + noise(rng), 0.0, 100.0);
                // For example, 83 / 5 is 16.6, which rounds to 17 and gives 85.
                games.push_back(static_cast<std::int32_t>(std::lround(v / 5) * 5));
            }
        }
        const std::string date = PlayerStatistics::DateToStr(d);
        if (isLast) {
            h.today = date;
            h.todayGames = games;
        } else if (install || !games.empty()) {
            std::int64_t sum = 0;
            for (auto g : games) sum += g;
            h.days.push_back({date, games.empty() ? -1 : static_cast<std::int32_t>(sum / static_cast<std::int64_t>(games.size()))});
        }
    }
    return h;
}

std::string ResultHistory::DaysFileText() const {
    std::string out;
    for (const auto& e : days) out += e.date + ":" + std::to_string(e.average) + "\r\n";
    return out;
}

std::string ResultHistory::TodayFileText() const {
    std::string stats;
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < todayGames.size(); ++i) {
        if (i) stats += ",";
        stats += std::to_string(todayGames[i]);
        sum += todayGames[i];
    }
    // Drops the fraction as PlayerStatistics::SaveToday does, and gives -1 for a day without
    // games.
    const std::int64_t avg = todayGames.empty() ? -1 : sum / static_cast<std::int64_t>(todayGames.size());
    return "stats:" + stats + "\r\navg:" + std::to_string(avg) + "\r\ndate:" + today + "\r\n";
}

}  // namespace tavlora
