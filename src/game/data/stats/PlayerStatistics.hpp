#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/device/DeviceInfo.hpp"
#include "game/data/stats/DayEntry.hpp"

namespace tavlora {

// One learning language's results: the games of the current day and one average per earlier
// day, kept in LANG + "today.stat" and LANG + "days.stat".
//
// The day file is only replaced once the history holds the day it held: when the history cannot
// be written (a full disk), the day stays in the day file, the later games wait (listed in the
// day file as "waiting", DATE=PERCENT joined by ",", when it can be written), and the next game
// or start tries the close again. A day that turns up a second time (the clock was put back)
// is merged with its stored entry, never put in its place.
class PlayerStatistics {
public:
    static constexpr int kKeepDays = 360;
    // A clock further than this past the newest stored day ages the history by this much only,
    // and so does a pause between two stored days longer than kKeepDays: a clock set far ahead
    // does not wipe the history, neither at once nor on the days played under it.
    static constexpr int kLongestPause = 7;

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
    // The entries of `days` that a close at this moment keeps (in their order): those on or
    // after the cut-off, their age counted without the excess of the pauses above, and every
    // entry after today.
    std::vector<DayEntry> KeptAfterCutOff(const std::vector<DayEntry>& days) const;
    // The entry of one calendar day seen twice: `stored` (its number of games unknown, counted as
    // one) and a day of `games` games with average `closed.average`.
    static DayEntry Merge(const DayEntry& stored, const DayEntry& closed, std::size_t games);

    // Games finished while the day before them could not be closed, oldest first: date, percent.
    const std::vector<std::pair<std::string, std::int32_t>>& waiting() const { return waiting_; }

    std::string lang;
    std::string today;
    std::vector<std::int32_t> todayStats;
    std::int32_t todayAvg = -1;
    std::vector<DayEntry> daystats;
    std::string todayfile = "today.stat";
    std::string daysfile = "days.stat";

private:
    std::vector<std::pair<std::string, std::int32_t>> waiting_;
    bool todayUnsaved_ = false;  // the day file on disk is behind `today` / `todayStats`

    void LoadToday();
    void LoadDayEntries();
    void LogDaysAfterToday() const;
    bool WriteToday() const;
    bool SaveDayEntries();
    void StartNewDay();
    void StartNewDay(const std::string& date);
    void RecordWaitingGames();
};

}  // namespace tavlora
