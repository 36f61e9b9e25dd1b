#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/device/DeviceInfo.hpp"
#include "game/data/stats/DayEntry.hpp"

namespace tavlora {

// One learning language's results: the games of the current day and one average per earlier
// day, kept in LANG + "today.stat" and LANG + "days.stat".
class PlayerStatistics {
public:
    static constexpr int kKeepDays = 360;

    explicit PlayerStatistics(std::string lang);

    // Records a finished game; a game on another date than `today` first closes that day.
    void GameCompleted(std::int32_t percent);
    DayEntry TodayToDayEntry() const { return {today, todayAvg}; }

    // Eight-digit local date (YYYYMMDD) of a moment in ms since the Unix epoch, or of a date.
    static std::string DateToStr(std::int64_t epochMs);
    static std::string DateToStr(const engine::LocalDate& date);
    // `amount` zeros followed by `value`, of which the last `amount` characters remain.
    static std::string AddZeroes(int value, int amount);
    // Integer value of a text; 0 when it is not a whole decimal number.
    static std::int32_t ToInt(const std::string& text);

    // The date 360 days of 86 400 000 ms before now, as an integer YYYYMMDD.
    std::int32_t GetCutOffDateInt() const;

    std::string lang;
    std::string today;
    std::vector<std::int32_t> todayStats;
    std::int32_t todayAvg = -1;
    std::vector<DayEntry> daystats;
    std::string todayfile = "today.stat";
    std::string daysfile = "days.stat";

private:
    void LoadToday();
    void LoadDayEntries();
    void SaveToday(std::int32_t percent);
    void WriteToday() const;
    void SaveDayEntries();
    void StartNewDay();
};

}  // namespace tavlora
