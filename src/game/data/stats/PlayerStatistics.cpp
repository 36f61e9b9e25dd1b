#include "game/data/stats/PlayerStatistics.hpp"

#include <charconv>
#include <limits>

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
}

std::string PlayerStatistics::AddZeroes(int value, int amount) {
    if (amount <= 0) return "";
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
    if (begin != end && *begin == '+') ++begin;
    std::int32_t value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end) return 0;
    return value;
}

std::int32_t PlayerStatistics::GetCutOffDateInt() const {
    // 360 days of milliseconds overflow 32 bits.
    const std::int64_t span = static_cast<std::int64_t>(kKeepDays) * StatsCalendar::kMillisecondsPerDay;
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
        if (!isNumber(value)) reader.keepAside("an average that is not a number reads as 0");
        daystats.push_back({key, ToInt(value)});
    }
}

void PlayerStatistics::GameCompleted(std::int32_t percent) {
    std::string now = DateToStr(StatsCalendar::today());
    if (now != today) {
        // After the clock was put back a day can be closed twice; like the file when read
        // back, the later entry holds.
        std::erase_if(daystats, [&](const DayEntry& e) { return e.date == today; });
        daystats.push_back(TodayToDayEntry());
        SaveDayEntries();
        StartNewDay();
    }
    SaveToday(percent);
}

void PlayerStatistics::SaveToday(std::int32_t percent) {
    todayStats.push_back(percent);
    std::int64_t sum = 0;
    for (auto p : todayStats) sum += p;
    todayAvg = static_cast<std::int32_t>(sum / static_cast<std::int64_t>(todayStats.size()));
    WriteToday();
    engine::Storage::global().askToKeep();
    Trace("Statistics " + lang + " day average", todayAvg);
}

void PlayerStatistics::WriteToday() const {
    std::string stats;
    for (std::size_t i = 0; i < todayStats.size(); ++i) {
        if (i) stats += ",";
        stats += std::to_string(todayStats[i]);
    }
    ConfigReader().SaveConfig(lang + todayfile, {"stats", stats, "avg", std::to_string(todayAvg), "date", today});
}

void PlayerStatistics::StartNewDay() {
    todayAvg = -1;
    todayStats.clear();
    today = DateToStr(StatsCalendar::today());
    WriteToday();
}

void PlayerStatistics::SaveDayEntries() {
    const std::int32_t cutoff = GetCutOffDateInt();
    std::vector<DayEntry> kept;
    std::vector<std::string> pairs;
    for (auto& entry : daystats) {
        if (ToInt(entry.date) < cutoff) {
            Trace("to old removing " + entry.date + " " + std::to_string(cutoff));
            continue;
        }
        pairs.push_back(entry.date);
        pairs.push_back(std::to_string(entry.average));
        kept.push_back(std::move(entry));
    }
    daystats = std::move(kept);
    ConfigReader().SaveConfig(lang + daysfile, pairs);
}

}  // namespace tavlora
