/*
 * Loading turns a language's file into a map from level to picture to entry, dropping or
 * correcting what does not hold, and writes the result back at once if anything changed. After
 * that, answers alter only the map and set dirty_, which Save clears once a write succeeds.
 * ReviewBoxes decides how a word moves; the due queries only read the map and take the day from
 * their caller.
 */
#include "game/data/review/ReviewDeck.hpp"

#include <algorithm>

#include "framework/utils/Log.hpp"
#include "game/data/stats/PlayerStatistics.hpp"
#include "game/data/stats/StatsCalendar.hpp"
#include "game/util/ConfigReader.hpp"

namespace tavlora {

namespace {
constexpr char kLevelSeparator = '/';

// "BOX,YYYYMMDD" with a box of 1 to 5 and a real date.
std::optional<ReviewEntry> parseEntry(const std::string& value) {
    // The size is tested first, so the indexing after it stays in bounds. "3," plus eight digits
    // makes ten characters and gives box 3.
    if (value.size() != 10 || value[1] != ',' || value[0] < '1' || value[0] > '0' + ReviewBoxes::kBoxes)
        return std::nullopt;
    auto date = StatsCalendar::parseDate(std::string_view(value).substr(2));
    if (!date) return std::nullopt;
    return ReviewEntry{value[0] - '0', *date};
}
}  // namespace

ReviewDeck::ReviewDeck(std::string lang, KnownPicture known) : lang_(std::move(lang)) { Load(known); }

void ReviewDeck::Load(const KnownPicture& known) {
    ConfigReader reader;
    reader.readConfig(FileName(lang_));
    const engine::LocalDate today = StatsCalendar::today();
    int gone = 0;
    bool changed = false;
    for (const auto& key : reader.keys()) {
        // The first separator splits the key, so "A/b/c" is level "A" and picture "b/c".
        const auto at = key.find(kLevelSeparator);
        auto entry = parseEntry(reader.config.at(key));
        if (at == std::string::npos || at == 0 || at + 1 == key.size() || !entry) {
            Log::warning("Review entry not understood, left out", FileName(lang_), key);
            reader.keepAside("an entry that is not a review entry is left out");
            changed = true;
            continue;
        }
        const std::string level = key.substr(0, at), picture = key.substr(at + 1);
        if (known && !known(level, picture)) {
            ++gone;
            changed = true;
            continue;
        }
        // Box 3 waits 3 days, so an entry there due in 10 days is moved to today plus 3. Days
        // already past are left alone, which keeps overdue words in their order.
        const engine::LocalDate latest = ReviewBoxes::addDays(today, ReviewBoxes::intervalDays(entry->box));
        if (ReviewBoxes::daysBetween(latest, entry->due) > 0) {
            entry->due = latest;
            changed = true;
        }
        levels_[level][picture] = *entry;
    }
    if (gone > 0) Log::warning("Review words whose picture the word file no longer has dropped", FileName(lang_), gone);
    if (changed) Write();
}

void ReviewDeck::Record(const std::string& level, const std::string& picture, ReviewAnswer answer) {
    if (level.empty() || picture.empty() || picture.find("\r\n") != std::string::npos) return;
    auto& words = levels_[level];
    auto it = words.find(picture);
    std::optional<ReviewEntry> current;
    if (it != words.end()) current = it->second;
    const auto next = ReviewBoxes::next(current, answer, StatsCalendar::today());
    // Nothing moved: a right answer for a word not in the deck or not yet due, or a repeated miss
    // on the same day. The deck is then not marked for writing.
    if (next == current) {
        // The lookup by operator[] above may have just created this level, so it is removed again
        // if empty.
        if (words.empty()) levels_.erase(level);
        return;
    }
    if (next)
        words[picture] = *next;
    else
        words.erase(picture);
    // This ends the life of what `words` refers to, so it must come after the last use of it.
    if (words.empty()) levels_.erase(level);
    dirty_ = true;
}

bool ReviewDeck::Save() {
    if (!dirty_) return true;
    if (!Write()) return false;
    dirty_ = false;
    return true;
}

std::vector<std::string> ReviewDeck::Due(const std::string& level, const engine::LocalDate& today) const {
    // The date as a YYYYMMDD number comes first in the pair, so plain sorting puts the oldest due
    // day first and settles ties by picture.
    std::vector<std::pair<int, std::string>> due;
    if (auto it = levels_.find(level); it != levels_.end())
        for (const auto& [picture, entry] : it->second)
            if (ReviewBoxes::isDue(entry, today)) due.emplace_back(StatsCalendar::dateInt(entry.due), picture);
    std::sort(due.begin(), due.end());
    std::vector<std::string> out;
    out.reserve(due.size());
    for (auto& d : due) out.push_back(std::move(d.second));
    return out;
}

int ReviewDeck::DueCount(const std::string& level, const engine::LocalDate& today) const {
    int n = 0;
    if (auto it = levels_.find(level); it != levels_.end())
        for (const auto& [picture, entry] : it->second) n += ReviewBoxes::isDue(entry, today) ? 1 : 0;
    return n;
}

std::optional<ReviewEntry> ReviewDeck::Entry(const std::string& level, const std::string& picture) const {
    auto it = levels_.find(level);
    if (it == levels_.end()) return std::nullopt;
    auto e = it->second.find(picture);
    if (e == it->second.end()) return std::nullopt;
    return e->second;
}

std::size_t ReviewDeck::size() const {
    std::size_t n = 0;
    for (const auto& [level, words] : levels_) n += words.size();
    return n;
}

std::vector<std::string> ReviewDeck::Pairs(const Levels& levels) {
    std::vector<std::string> pairs;
    for (const auto& [level, words] : levels)
        for (const auto& [picture, entry] : words) {
            pairs.push_back(level + kLevelSeparator + picture);
            // Must match what parseEntry accepts: a one-digit box, a comma and a date padded to
            // eight digits.
            pairs.push_back(std::to_string(entry.box) + "," + PlayerStatistics::DateToStr(entry.due));
        }
    return pairs;
}

// Writes the whole deck, not just changed words, and leaves dirty_ to the caller.
bool ReviewDeck::Write() const { return ConfigReader().SaveConfig(FileName(lang_), Pairs(levels_)); }

}  // namespace tavlora
