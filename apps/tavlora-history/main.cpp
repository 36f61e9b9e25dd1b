// tavlora-history: writes a made-up month (or year) of results for learning languages into a
// data folder, so that the statistics screen can be looked at and measured with a history; with
// --review, also words due for review on each level, drawn from a word file.
//
//   tavlora-history --data-dir DIR [--lang EN[,DE...]] [--days N] [--end YYYYMMDD] [--seed S]
//                   [--no-install-day] [--force] [--review N --words FILE]
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/storage/Storage.hpp"
#include "game/data/review/ReviewDeck.hpp"
#include "game/screens/multipicture/data/MultiPictureDbHandler.hpp"
#include "game/util/ConfigReader.hpp"
#include "game/data/stats/PlayerStatistics.hpp"
#include "game/data/stats/PlayerStatisticsMap.hpp"
#include "game/data/stats/ResultHistory.hpp"
#include "game/data/stats/StatsCalendar.hpp"

namespace fs = std::filesystem;
using tavlora::ResultHistory;

namespace {

// Generates statistics files for one or more learning languages and writes them to a data folder.
// main first reads all the options, then loads the word file if review words are wanted, and then
// takes the languages one after another: the two history files first, the review file after them.
// A language's seed comes from --seed and its place in the list. A language that already has files
// is passed over unless forced; the exit status is then 1, but the other languages still get their
// turn.
int usage(const std::string& problem = "") {
    if (!problem.empty()) std::cerr << "tavlora-history: " << problem << "\n";
    std::cerr << "usage: tavlora-history --data-dir DIR [--lang EN[,DE...]] [--days N] [--end YYYYMMDD]\n"
                 "                       [--seed S] [--no-install-day] [--force] [--review N --words FILE]\n"
                 "Writes LANGdays.stat and LANGtoday.stat: N days of results ending on --end (default today),\n"
                 "the last of them as the current day. --review N also writes LANGreview.stat: N words of\n"
                 "each level of the word file FILE, in boxes 1 to 5, all due on --end. Existing stat files\n"
                 "are kept unless --force.\n";
    // An empty problem means that help was asked for, which is no failure, so the status is 0; a
    // bad argument gives 2.
    return problem.empty() ? 0 : 2;
}

// `perLevel` words of every level of `db`, in boxes 1 to 5 by turns, due on `end` or up to two
// days before; the same seed draws the same words.
tavlora::ReviewDeck::Levels reviewWords(const tavlora::MultiPictureDbHandler& db, long perLevel, std::uint64_t seed,
                                        const engine::LocalDate& end) {
    tavlora::ReviewDeck::Levels levels;
    // One generator runs through all the levels, so what a level gets also depends on the levels
    // before it.
    std::mt19937_64 rng(seed);
    for (const auto& [level, list] : db.levelMap) {
        std::vector<std::int32_t> shuffled = list;
        std::shuffle(shuffled.begin(), shuffled.end(), rng);
        auto& words = levels[level];
        for (auto index : shuffled) {
            if (static_cast<long>(words.size()) >= perLevel) break;
            const std::string& picture = db.GetRecords()[static_cast<std::size_t>(index)].image;
            // The map is keyed by picture, so a second record with the same picture would
            // overwrite the first; it is skipped and does not use up a place.
            if (words.contains(picture)) continue;
            // Taken before the word is added, as box and due date both follow from it. With five
            // boxes, word 0 goes to box 1 and is due on end, word 4 to box 5 and one day earlier
            // (4 % 3 = 1), word 5 to box 1 again and two days earlier.
            const int i = static_cast<int>(words.size());
            engine::LocalDate due = end;
            for (int back = 0; back < i % 3; ++back) due = tavlora::StatsCalendar::previousDay(due);
            words[picture] = {1 + i % tavlora::ReviewBoxes::kBoxes, due};
        }
    }
    return levels;
}

bool knownLanguage(const std::string& code) {
    for (const char* l : tavlora::PlayerStatisticsMap::kLanguages)
        if (code == l) return true;
    return false;
}

// Reads a whole decimal number, with a sign if there is one. The text must be used up to its end,
// so 12x gives nothing, as does an empty text; the allowed range is left to the caller.
std::optional<long> number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0') return std::nullopt;
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    fs::path dataDir;
    std::vector<std::string> langs;
    long days = 30;
    std::uint64_t seed = 1;
    std::optional<engine::LocalDate> end;
    bool installDay = true, force = false;
    long review = 0;
    fs::path wordFile;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so that the loop's own step then lands on the next option.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (a == "--help" || a == "-h") return usage();
        // Options without a value must be handled before value() is called, or they would swallow
        // the next argument.
        if (a == "--no-install-day") { installDay = false; continue; }
        if (a == "--force") { force = true; continue; }
        auto v = value();
        if (!v) return usage("missing value after " + a);
        if (a == "--data-dir") {
            dataDir = *v;
        } else if (a == "--lang") {
            std::string list = *v;
            // from may equal the size, so that the piece after a trailing comma is checked too, as
            // an empty code. For EN,DE the pieces start at 0 and 3; then from becomes 6, past the
            // size of 5, and the loop ends.
            for (std::size_t from = 0; from <= list.size();) {
                std::size_t comma = list.find(',', from);
                if (comma == std::string::npos) comma = list.size();
                std::string code = list.substr(from, comma - from);
                if (!knownLanguage(code)) return usage("unknown learning language " + code);
                langs.push_back(code);
                from = comma + 1;
            }
        } else if (a == "--days") {
            auto n = number(*v);
            if (!n || *n < 1 || *n > 3660) return usage("--days takes 1 to 3660");
            days = *n;
        } else if (a == "--seed") {
            auto n = number(*v);
            if (!n || *n < 0) return usage("--seed takes a whole number");
            seed = static_cast<std::uint64_t>(*n);
        } else if (a == "--review") {
            auto n = number(*v);
            if (!n || *n < 1 || *n > 1000) return usage("--review takes 1 to 1000");
            review = *n;
        } else if (a == "--words") {
            wordFile = *v;
        } else if (a == "--end") {
            end = tavlora::StatsCalendar::parseDate(*v);
            if (!end) return usage("--end takes a calendar date YYYYMMDD");
        } else {
            return usage("unknown option " + a);
        }
    }
    if (dataDir.empty()) return usage("--data-dir is required");
    if (review > 0 && wordFile.empty()) return usage("--review needs --words FILE");
    tavlora::MultiPictureDbHandler db;
    if (review > 0) {
        auto text = engine::Storage::readFile(wordFile);
        if (!text) return usage("cannot read the word file " + wordFile.string());
        engine::DeviceInfo device;   // the word file reader asks whether it runs under a debugging runtime
        engine::DeviceInfo::setGlobal(&device);
        db.LoadCSV(*text);
        // device ends with this block, so the global pointer to it is cleared first.
        engine::DeviceInfo::setGlobal(nullptr);
    }
    if (langs.empty()) langs.push_back("EN");
    if (!end) end = engine::DeviceInfo::systemToday();

    std::error_code ec;
    fs::create_directories(dataDir, ec);
    engine::Storage storage(dataDir, dataDir);
    int status = 0;
    // With seed 1 the first language gets 1 and the second 7920, so another order in --lang gives
    // other results.
    for (std::size_t k = 0; k < langs.size(); ++k) {
        // Each language its own seed, so two languages do not draw the same history.
        ResultHistory h = ResultHistory::Make(langs[k], *end, static_cast<int>(days), seed + k * 7919, installDay);
        // Either file is enough to keep the language, since the two belong to one history; its
        // review is then passed over as well.
        if (!force && (storage.existsPrivate(h.DaysFileName()) || storage.existsPrivate(h.TodayFileName()))) {
            std::cerr << "tavlora-history: " << langs[k] << " already has results in " << dataDir.string()
                      << " (kept; --force replaces them)\n";
            status = 1;
            continue;
        }
        // The today file is only tried once the days file is written. A failed write ends the
        // whole run, and the files of earlier languages stay.
        if (!storage.writePrivate(h.DaysFileName(), h.DaysFileText()) ||
            !storage.writePrivate(h.TodayFileName(), h.TodayFileText())) {
            std::cerr << "tavlora-history: cannot write to " << dataDir.string() << "\n";
            return 1;
        }
        std::cout << langs[k] << ": " << h.days.size() << " earlier days, today " << h.today << " with "
                  << h.todayGames.size() << " games\n";
        if (review > 0) {
            const std::string file = tavlora::ReviewDeck::FileName(langs[k]);
            if (!force && storage.existsPrivate(file)) {
                std::cerr << "tavlora-history: " << langs[k] << " already has a review (kept; --force replaces it)\n";
                status = 1;
                continue;
            }
            // Written as the game writes it: the same file format and the same atomic replace.
            engine::Storage::setGlobal(&storage);
            const auto levels = reviewWords(db, review, seed + k * 7919, *end);
            const bool written = tavlora::ConfigReader().SaveConfig(file, tavlora::ReviewDeck::Pairs(levels));
            // Cleared before the result is looked at, so that neither outcome leaves the pointer
            // to the local storage set.
            engine::Storage::setGlobal(nullptr);
            if (!written) {
                std::cerr << "tavlora-history: cannot write to " << dataDir.string() << "\n";
                return 1;
            }
            std::cout << langs[k] << ": " << review << " words to review on each of " << levels.size() << " levels\n";
        }
    }
    return status;
}
