#include "game/data/stats/PlayerStatistics.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>

#include "engine/storage/Storage.hpp"
#include "game/data/stats/StatsCalendar.hpp"
#include "game/util/ConfigReader.hpp"
#include "game/util/CSVLoader.hpp"
#include "framework/utils/Log.hpp"
#include "framework/utils/Trace.hpp"

namespace tavlora {

PlayerStatistics::PlayerStatistics(std::string code) : lang(std::move(code)) {
    LoadToday();
    LoadDayEntries();
    LogDaysAfterToday();
    // Games that waited for their day to be closed when the game last ran: try again now.
    if (!waiting_.empty()) RecordWaitingGames();
}

std::string PlayerStatistics::AddZeroes(int value, int amount) {
    if (amount <= 0) return "";
    // The zeros in front guarantee enough characters to cut from: 7 with amount 2 becomes "007"
    // and then "07". A longer value loses its leading digits, so 123 gives "23".
    std::string s = std::string(static_cast<std::size_t>(amount), '0') + std::to_string(value);
    return s.substr(s.size() - static_cast<std::size_t>(amount));
}

std::string PlayerStatistics::DateToStr(const engine::LocalDate& d) {
    return AddZeroes(d.year, 4) + AddZeroes(d.month, 2) + AddZeroes(d.day, 2);
}

std::string PlayerStatistics::DateToStr(std::int64_t epochMs) { return DateToStr(StatsCalendar::localDate(epochMs)); }

std::int32_t PlayerStatistics::ToInt(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars accepts a leading minus but not a plus, so the plus is skipped here.
    if (begin != end && *begin == '+') ++begin;
    std::int32_t value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // Trailing characters and values beyond 32 bits also give 0, as with "12a" and "3000000000".
    if (ec != std::errc() || ptr != end || begin == end) return 0;
    return value;
}

std::int32_t PlayerStatistics::GetCutOffDateInt() const {
    // 360 days of milliseconds overflow 32 bits.
    const std::int64_t span = static_cast<std::int64_t>(kKeepDays) * StatsCalendar::kMillisecondsPerDay;
    // YYYYMMDD read as a number sorts in date order, so SaveDayEntries can compare days with a
    // plain less-than.
    return ToInt(DateToStr(StatsCalendar::nowMs() - span));
}

namespace {
// A whole decimal number, as the store writes them.
bool isNumber(const std::string& text) { return text == "0" || PlayerStatistics::ToInt(text) != 0; }
}  // namespace

void PlayerStatistics::LoadToday() {
    // Whatever cannot be used is kept aside by the reader before the file is written again, so
    // no result is lost to a file that could not be read.
    ConfigReader reader;
    reader.readConfig(lang + todayfile);
    std::string avg = reader.tryGet("avg", "-1");
    todayAvg = ToInt(avg);
    bool numbers = isNumber(avg);
    todayStats.clear();
    std::string stats = reader.tryGet("stats", "");
    if (!stats.empty()) {
        CSVLoader::Cells parts;
        CSVLoader::Split(stats, ',', parts);
        for (auto part : parts) {
            todayStats.push_back(ToInt(std::string(part)));
            numbers = numbers && isNumber(std::string(part));
        }
    }
    if (!numbers) reader.keepAside("a result that is not a number reads as 0");
    // "waiting": games of later days, kept while the day above could not be closed.
    waiting_.clear();
    std::string waiting = reader.tryGet("waiting", "");
    if (!waiting.empty()) {
        CSVLoader::Cells parts;
        CSVLoader::Split(waiting, ',', parts);
        for (auto part : parts) {
            const std::string game(part);
            const auto at = game.find('=');
            if (at == std::string::npos || !StatsCalendar::parseDate(game.substr(0, at)) || !isNumber(game.substr(at + 1))) {
                reader.keepAside("a waiting game that cannot be read is left out");
                continue;
            }
            waiting_.emplace_back(game.substr(0, at), ToInt(game.substr(at + 1)));
        }
    }
    std::string date = reader.tryGet("date", "");
    if (date.empty()) {
        if (reader.state() != ConfigReader::State::Missing) {
            Log::warning("Statistics day file without a date, a new day begins", lang + todayfile);
            reader.keepAside("no date");
        }
        StartNewDay();
    } else if (!StatsCalendar::parseDate(date)) {
        // Without a real date the day could never be closed into the history; begin afresh.
        Log::warning("Statistics day with an invalid date dropped", lang + todayfile, date);
        reader.keepAside("invalid date " + date);
        StartNewDay();
    } else {
        today = date;
    }
}

void PlayerStatistics::LoadDayEntries() {
    ConfigReader reader;
    reader.readConfig(lang + daysfile);
    daystats.clear();
    for (const auto& key : reader.keys()) {
        if (key.empty()) continue;
        if (!StatsCalendar::parseDate(key)) {
            Log::warning("Statistics entry with an invalid date ignored", lang + daysfile, key);
            reader.keepAside("an entry with an invalid date is left out");
            continue;
        }
        const std::string& value = reader.config.at(key);
        // The entry is still added, with 0 as its average.
        if (!isNumber(value)) reader.keepAside("an average that is not a number reads as 0");
        daystats.push_back({key, ToInt(value)});
    }
}

void PlayerStatistics::LogDaysAfterToday() const {
    // A clock that was once far ahead, or a damaged line, leaves days after today: they stay in
    // the files (the clock may be the one that is wrong now) and the graph leaves them out.
    const int now = StatsCalendar::dateInt(StatsCalendar::today());
    int later = 0;
    std::string newest;
    for (const auto& e : daystats) {
        if (ToInt(e.date) <= now) continue;
        ++later;
        newest = std::max(newest, e.date);
    }
    if (later > 0)
        Log::warning("Statistics days after today kept, the graph leaves them out", lang + daysfile, later, newest);
    if (ToInt(today) > now)
        Log::warning("Statistics day after today kept, the graph leaves it out", lang + todayfile, today);
}

void PlayerStatistics::GameCompleted(std::int32_t percent) {
    waiting_.emplace_back(DateToStr(StatsCalendar::today()), percent);
    RecordWaitingGames();
}

void PlayerStatistics::RecordWaitingGames() {
    while (!waiting_.empty()) {
        const auto [date, percent] = waiting_.front();
        if (date != today) {
            // The day file keeps the day until the history holds it.
            if (!SaveDayEntries()) {
                // The day file keeps its day and lists the games that wait for it.
                const bool kept = WriteToday();
                todayUnsaved_ = todayUnsaved_ && !kept;
                Log::warning(kept ? "Statistics day could not be added to the history; it stays in the day file with the "
                                    "games after it and is added at the next game or start"
                                  : "Statistics day could not be added to the history nor the games after it saved; "
                                    "they are kept and saved with the next game",
                             lang + todayfile, today, waiting_.size());
                return;
            }
            StartNewDay(date);
        }
        todayStats.push_back(percent);
        std::int64_t sum = 0;
        for (auto p : todayStats) sum += p;
        todayAvg = static_cast<std::int32_t>(sum / static_cast<std::int64_t>(todayStats.size()));
        todayUnsaved_ = true;
        waiting_.erase(waiting_.begin());
    }
    if (todayUnsaved_) {
        todayUnsaved_ = !WriteToday();
        if (todayUnsaved_)
            Log::warning("Statistics day could not be saved; its results are kept and saved with the next game",
                         lang + todayfile, today);
        else
            engine::Storage::global().askToKeep();  // a result is stored: worth keeping
    }
    Trace("Statistics " + lang + " day average", todayAvg);
}

bool PlayerStatistics::WriteToday() const {
    std::string stats;
    for (std::size_t i = 0; i < todayStats.size(); ++i) {
        if (i) stats += ",";
        stats += std::to_string(todayStats[i]);
    }
    std::vector<std::string> pairs{"stats", stats, "avg", std::to_string(todayAvg), "date", today};
    if (!waiting_.empty()) {
        std::string waiting;
        for (const auto& [date, percent] : waiting_) waiting += (waiting.empty() ? "" : ",") + date + "=" + std::to_string(percent);
        pairs.insert(pairs.end(), {"waiting", waiting});
    }
    return ConfigReader().SaveConfig(lang + todayfile, pairs);
}

void PlayerStatistics::StartNewDay() {
    StartNewDay(DateToStr(StatsCalendar::today()));
    todayUnsaved_ = !WriteToday();
}

void PlayerStatistics::StartNewDay(const std::string& date) {
    todayAvg = -1;
    todayStats.clear();
    today = date;
    todayUnsaved_ = true;
}

DayEntry PlayerStatistics::Merge(const DayEntry& stored, const DayEntry& closed, std::size_t games) {
    if (closed.average == -1 || games == 0) return stored;
    if (stored.average == -1) return closed;
    const std::int64_t sum = stored.average + static_cast<std::int64_t>(closed.average) * static_cast<std::int64_t>(games);
    return {stored.date, static_cast<std::int32_t>(sum / static_cast<std::int64_t>(games + 1))};
}

std::vector<DayEntry> PlayerStatistics::KeptAfterCutOff(const std::vector<DayEntry>& days) const {
    const std::int32_t cutoff = GetCutOffDateInt();
    const auto cutDate = StatsCalendar::parseDate(std::to_string(cutoff));
    const long now = StatsCalendar::dayNumber(StatsCalendar::today());
    // Walking back from today over the stored days, the days that are not counted in an entry's
    // age: a clock more than kLongestPause days past the newest day, and a pause between two
    // stored days longer than the whole kept span (from the outside the same as a clock that
    // jumped ahead for a while), count as kLongestPause days each.
    std::vector<long> stored;
    for (const auto& e : days)
        if (auto d = StatsCalendar::parseDate(e.date)) stored.push_back(StatsCalendar::dayNumber(*d));
    std::sort(stored.begin(), stored.end(), std::greater<>());
    std::map<long, long> pauseExcess;
    long excess = 0, previous = now;
    for (long d : stored) {
        if (d > now || pauseExcess.count(d)) continue;
        const long pause = previous - d;
        if (previous == now || pause > kKeepDays) excess += std::max(0L, pause - kLongestPause);
        pauseExcess[d] = excess;
        previous = d;
    }
    std::vector<DayEntry> kept;
    for (const auto& entry : days) {
        const auto d = StatsCalendar::parseDate(entry.date);
        if (cutDate && d) {
            const long day = StatsCalendar::dayNumber(*d);
            if (day <= now && day + pauseExcess[day] < StatsCalendar::dayNumber(*cutDate)) {
                Trace("to old removing " + entry.date + " " + std::to_string(cutoff));
                continue;
            }
        }
        kept.push_back(entry);
    }
    return kept;
}

bool PlayerStatistics::SaveDayEntries() {
    std::vector<DayEntry> days = daystats;
    const DayEntry closed = TodayToDayEntry();
    auto same = std::find_if(days.begin(), days.end(), [&](const DayEntry& e) { return e.date == closed.date; });
    if (same != days.end())
        *same = Merge(*same, closed, todayStats.size());
    else
        days.push_back(closed);
    days = KeptAfterCutOff(days);
    std::vector<std::string> pairs;
    for (const auto& entry : days) {
        pairs.push_back(entry.date);
        pairs.push_back(std::to_string(entry.average));
    }
    if (!ConfigReader().SaveConfig(lang + daysfile, pairs)) return false;
    daystats = std::move(days);
    return true;
}

}  // namespace tavlora
