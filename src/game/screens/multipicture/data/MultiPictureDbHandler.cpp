#include "game/screens/multipicture/data/MultiPictureDbHandler.hpp"

#include <utf8proc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>

#include "engine/core/Random.hpp"
#include "engine/device/DeviceInfo.hpp"
#include "framework/utils/Log.hpp"

namespace tavlora {

namespace {

// `cell` without its first ".ai" (the drawing program's extension), written into `name`.
void assignPictureName(std::string& name, std::string_view cell) {
    auto at = cell.find(".ai");
    if (at == std::string_view::npos) {
        name.assign(cell);
        return;
    }
    name.reserve(cell.size() - 3);
    name.assign(cell.substr(0, at));
    name.append(cell.substr(at + 3));
}

// Every character below U+0300 is already composed; its UTF-8 bytes are all below 0xCC.
bool plainText(std::string_view text) {
    // Eight bytes at a time: a byte is at least 0xCC when its high bit is set and its low seven
    // bits are at least 0x4C (adding 0x34 to them then sets bit 7, never carrying further).
    constexpr std::uint64_t kLows = 0x7F7F7F7F7F7F7F7FULL, kHighs = 0x8080808080808080ULL, kAdd = 0x3434343434343434ULL;
    const char* p = text.data();
    const std::size_t n = text.size();
    std::size_t i = 0;
    auto marked = [&](std::size_t at) {
        std::uint64_t word;
        std::memcpy(&word, p + at, 8);
        return (((word & kLows) + kAdd) & word & kHighs) != 0;
    };
    for (; i + 8 <= n; i += 8)
        if (marked(i)) return false;
    // The last bytes again as one word, overlapping the ones already seen: no loop of varying
    // length per line.
    if (i < n && n >= 8) return !marked(n - 8);
    return std::all_of(p + i, p + n, [](char c) { return static_cast<unsigned char>(c) < 0xCC; });
}

// Words are compared and shown in composed form, whatever the editor of the file wrote.
std::string composed(std::string_view cell) {
    if (plainText(cell)) return std::string(cell);
    utf8proc_uint8_t* out = nullptr;
    auto n = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(cell.data()),
                          static_cast<utf8proc_ssize_t>(cell.size()), &out,
                          static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    if (n < 0) return std::string(cell);  // not valid UTF-8: keep the bytes as they are
    std::string result(reinterpret_cast<const char*>(out), static_cast<std::size_t>(n));
    std::free(out);
    return result;
}

// Number of LF in `text`: a bound for the number of records. Eight bytes at a time, no branch
// per line.
std::size_t countLineFeeds(std::string_view text) {
    constexpr std::uint64_t kLows = 0x7F7F7F7F7F7F7F7FULL, kLineFeeds = 0x0A0A0A0A0A0A0A0AULL;
    const char* p = text.data();
    const std::size_t n = text.size();
    std::size_t count = 0, i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        std::uint64_t x = word ^ kLineFeeds;
        std::uint64_t zeros = ~(((x & kLows) + kLows) | x | kLows);  // 0x80 in each LF byte
        // Sums the eight 0-or-1 bytes into the top byte (no popcount instruction needed).
        count += static_cast<std::size_t>(((zeros >> 7) * 0x0101010101010101ULL) >> 56);
    }
    return count + static_cast<std::size_t>(std::count(p + i, p + n, '\n'));
}

// Picture names of a level, counted once each (see DistinctPictures).
int countDistinct(const std::vector<std::int32_t>& list, const std::vector<WordDbRecord>& records) {
    // Open addressing over a table at least twice the list: a hash and a probe or two per name,
    // and a text comparison only when two hashes are equal.
    std::size_t size = 8;
    while (size < 2 * list.size()) size *= 2;
    std::vector<std::pair<std::size_t, std::int32_t>> slots(size, {0, -1});
    const std::hash<std::string_view> hash;
    int distinct = 0;
    for (auto index : list) {
        const std::string& name = records[static_cast<std::size_t>(index)].image;
        const std::size_t h = hash(name);
        for (std::size_t at = h & (size - 1);; at = (at + 1) & (size - 1)) {
            auto& slot = slots[at];
            if (slot.second < 0) {
                slot = {h, index};
                ++distinct;
                break;
            }
            if (slot.first == h && records[static_cast<std::size_t>(slot.second)].image == name) break;
        }
    }
    return distinct;
}

constexpr int kRejectionTries = 64;

}  // namespace

MultiPictureDbHandler::MultiPictureDbHandler(std::string dir) : imagedir(std::move(dir)) {}

std::shared_ptr<MultiPictureDbHandler> MultiPictureDbHandler::InitDbHandlerIfNeeded(
    std::shared_ptr<MultiPictureDbHandler> dbHandler, const std::function<std::optional<std::string>()>& worddbText) {
    if (dbHandler) return dbHandler;
    dbHandler = std::make_shared<MultiPictureDbHandler>(kImageDir);
    std::optional<std::string> text = worddbText ? worddbText() : std::nullopt;
    if (!text) {
        Log::error("Word file not loaded, the word database is empty", "worddb");
        return dbHandler;
    }
    dbHandler->LoadCSV(*text);
    return dbHandler;
}

void MultiPictureDbHandler::LoadCSV(std::string_view text) {
    dbrecords.clear();
    skipped_.clear();
    headerProblems_.clear();
    lastLineUnended_ = false;
    CSVLoader loader;
    if (!loader.ReadHeader(text)) {
        headerProblems_.push_back(loader.headerError());
        Log::error("Word file has no header line, no records read", loader.headerError());
    } else {
        bool usable = true;
        for (const char* column : {"Picture", "Difficulty_all"}) {
            if (!loader.colnames.contains(std::string_view(column))) {
                headerProblems_.push_back(std::string("no column ") + column + ", no records read");
                Log::error("Word file lacks a column, no records read", column);
                usable = false;
            }
        }
        // The game reads one word column per learning language; the later of two columns of
        // one name is used.
        std::set<std::string_view> seen;
        for (auto name : loader.headercols)
            if (!seen.insert(name).second) {
                headerProblems_.push_back("two columns named " + std::string(name) + ", the later one is used");
                Log::error("Word file has two columns of one name, the later one is used", name);
            }
        for (const char* code : kLanguageCodes) {
            std::string column = std::string("Word_") + code;
            if (!loader.colnames.contains(std::string_view(column))) {
                headerProblems_.push_back("no column " + column + ", the game has no words in that language");
                Log::error("Word file lacks a language column", column);
            }
        }
        if (!loader.colnames.contains(std::string_view("Picture_synonym")))
            Log::warning("Word file lacks a column, records get no synonyms", "Picture_synonym");
        CSVLoader::Cells cols;
        dbrecords.reserve(countLineFeeds(text));
        layout_ = Layout{};
        const Layout& layout = LayoutFor(loader.colnames, loader.headercols);
        const bool checkFiles = engine::DeviceInfo::global().debuggingRuntime;
        while (usable && loader.NextLine(cols)) {
            // Filled in place: no record is moved on its way into the list.
            // One look at the whole line spares one per word: most lines need no composing.
            if (!FillRecord(cols, layout, checkFiles, plainText(loader.line()), dbrecords.emplace_back())) {
                dbrecords.pop_back();
                skipped_.push_back({loader.lineNumber(), skipReason_});
                if (skipReason_.starts_with("fewer cells"))
                    Log::warning("Word file line skipped", loader.lineNumber(), skipReason_);
            }
        }
        lastLineUnended_ = loader.lastLineUnended();
    }
    MapDifficultyLevels();
    ReportLevels();
}

const MultiPictureDbHandler::Layout& MultiPictureDbHandler::LayoutFor(const CSVLoader::ColNames& colnames,
                                                                    const CSVLoader::Cells& headercols) {
    // Lines of one file share one header: work out its columns once.
    if (layout_.valid && std::equal(headercols.begin(), headercols.end(), layout_.header.begin(), layout_.header.end()))
        return layout_;
    layout_ = Layout{};
    layout_.valid = true;
    layout_.header.assign(headercols.begin(), headercols.end());
    auto position = [&](std::string_view column) {
        auto it = colnames.find(column);
        return it == colnames.end() ? -1 : it->second;
    };
    layout_.picture = position("Picture");
    layout_.difficulty = position("Difficulty_all");
    layout_.synonyms = position("Picture_synonym");
    // Sorted by name, a later duplicate name replacing the earlier one, so that records can be
    // filled in order.
    std::map<std::string, int> words;
    for (std::size_t i = 0; i < headercols.size(); ++i)
        if (headercols[i].find("Word") != std::string_view::npos) words.insert_or_assign(std::string(headercols[i]), static_cast<int>(i));
    layout_.words.clear();
    for (const auto& [name, position] : words) layout_.words.emplace_back(HeaderName(name), position);
    return layout_;
}

std::optional<WordDbRecord> MultiPictureDbHandler::LoadRecord(const CSVLoader::Cells& cols,
                                                             const CSVLoader::ColNames& colnames,
                                                             const CSVLoader::Cells& headercols) {
    WordDbRecord record;
    if (!FillRecord(cols, LayoutFor(colnames, headercols), engine::DeviceInfo::global().debuggingRuntime, false, record))
        return std::nullopt;
    return record;
}

bool MultiPictureDbHandler::FillRecord(const CSVLoader::Cells& cols, const Layout& layout, bool checkFiles,
                                       bool plainLine, WordDbRecord& record) {
    if (cols.size() == 1 && cols[0].empty()) {
        skipReason_ = "empty line";
        return false;
    }
    if (cols.size() < layout.header.size()) {
        skipReason_ = "fewer cells than the header (" + std::to_string(cols.size()) + " of " +
                      std::to_string(layout.header.size()) + ")";
        return false;
    }
    auto cell = [&](int position) -> std::optional<std::string_view> {
        if (position < 0 || static_cast<std::size_t>(position) >= cols.size()) return std::nullopt;
        return cols[static_cast<std::size_t>(position)];
    };
    auto picture = cell(layout.picture);
    auto difficulty = cell(layout.difficulty);
    if (!picture || !difficulty) {
        skipReason_ = "no Picture or Difficulty_all column";
        return false;
    }
    assignPictureName(record.image, *picture);
    if (record.image.empty()) {
        skipReason_ = "empty picture name";
        return false;
    }
    record.difficulty.assign(*difficulty);
    record.wordmap.reserve(layout.words.size());
    for (const auto& [name, position] : layout.words)
        if (auto word = cell(position)) {
            // Composing only where a combining mark may occur spares a copy for nearly every word.
            // The layout's names are sorted and unique.
            if (plainLine || plainText(*word))
                record.wordmap.append(name, *word);
            else
                record.wordmap.append(name, composed(*word));
        }
    if (auto synonyms = cell(layout.synonyms)) {
        CSVLoader::Split(*synonyms, ',', parts_);
        record.alts.resize(parts_.size());
        for (std::size_t i = 0; i < parts_.size(); ++i) assignPictureName(record.alts[i], parts_[i]);
    }
    // Only a debugging runtime looks for the picture file (a file system call per record).
    if (checkFiles && !record.CheckValid(imagedir)) {
        skipReason_ = "missing picture " + record.image + ".png";
        return false;
    }
    return true;
}

void MultiPictureDbHandler::MapDifficultyLevels() {
    levelMap.clear();
    // Records of one level mostly follow each other: look the level up only when it changes.
    std::vector<std::int32_t>* list = nullptr;
    const std::string* level = nullptr;
    for (std::size_t i = 0; i < dbrecords.size(); ++i) {
        const std::string& difficulty = dbrecords[i].difficulty;
        if (!level || *level != difficulty) {
            auto it = levelMap.try_emplace(difficulty).first;
            level = &it->first;
            list = &it->second;
        }
        list->push_back(static_cast<std::int32_t>(i));
    }
}

int MultiPictureDbHandler::DistinctPictures(const std::string& level) const {
    auto it = levelMap.find(level);
    if (it == levelMap.end()) return 0;
    return countDistinct(it->second, dbrecords);
}

std::set<std::string> MultiPictureDbHandler::LevelsToReport() const {
    std::set<std::string> levels = {"1", "2", "3", "4"};
    for (const auto& [level, list] : levelMap) levels.insert(level);
    return levels;
}

void MultiPictureDbHandler::ReportLevels() const {
    const int needed = kPicturesPerGame;
    for (const auto& level : LevelsToReport()) {
        int distinct = DistinctPictures(level);
        if (distinct < needed)
            Log::error("Word file level cannot fill a multipicture game without repeats", "level '" + level + "'",
                           std::to_string(distinct) + " distinct pictures of " + std::to_string(needed));
    }
}

std::int32_t MultiPictureDbHandler::DrawFree(const std::vector<std::int32_t>& list,
                                             const std::function<bool(const std::string&)>& taken) {
    if (list.empty()) return -1;
    auto& random = engine::Random::global();
    const int count = static_cast<int>(list.size());
    // Plain rejection while it succeeds quickly (the usual case: the level is much larger than a
    // game); then a draw among the free records, so the draw always ends and stays uniform.
    for (int tries = 0; tries < kRejectionTries; ++tries) {
        std::int32_t candidate = list[static_cast<std::size_t>(random.index(count))];
        if (!taken(dbrecords[static_cast<std::size_t>(candidate)].image)) return candidate;
    }
    std::vector<std::int32_t> free;
    for (auto i : list)
        if (!taken(dbrecords[static_cast<std::size_t>(i)].image)) free.push_back(i);
    if (free.empty()) return -1;
    return free[static_cast<std::size_t>(random.index(static_cast<int>(free.size())))];
}

std::int32_t MultiPictureDbHandler::PickWord(const MultiPictureGameWordSet& current,
                                             const MultiPicturePictureSet& pictureSet, const std::string& level) {
    auto it = levelMap.find(level);
    if (it == levelMap.end()) return -1;
    return DrawFree(it->second, [&](const std::string& image) {
        return current.ContainsImage(image) || IsNoAlt(image, pictureSet);
    });
}

MultiPictureGameWordSet MultiPictureDbHandler::CreateMultiPictureGameWordSet(int maxwords, int alternatives,
                                                                             const std::string& level,
                                                                             const std::vector<std::string>& review) {
    MultiPictureGameWordSet game;
    auto it = levelMap.find(level);
    if (it == levelMap.end() || it->second.empty()) {
        Log::error("No words for level, the game has no questions", "level '" + level + "'");
        return game;
    }
    const auto& list = it->second;
    const int pictures = std::max(1, alternatives);
    const auto questions = ReviewQuestions(list, review, std::max(0, maxwords));
    // Pictures kept for review questions: no other question shows them.
    std::set<std::string> reserved;
    for (const auto& [q, index] : questions) reserved.insert(dbrecords[static_cast<std::size_t>(index)].image);
    bool repeatsLogged = false, shortLogged = false;
    // Only reached when the level holds fewer distinct pictures than the game shows: the
    // question then takes pictures used earlier in the game, never one it already shows.
    auto pick = [&](const MultiPicturePictureSet& set) {
        std::int32_t index = reserved.empty() ? PickWord(game, set, level) : DrawFree(list, [&](const std::string& image) {
            return game.ContainsImage(image) || IsNoAlt(image, set) || reserved.contains(image);
        });
        if (index >= 0) return index;
        if (!repeatsLogged) {
            Log::error("Level too small for a game without repeated pictures", "level '" + level + "'");
            repeatsLogged = true;
        }
        return DrawFree(list, [&](const std::string& image) { return IsNoAlt(image, set); });
    };
    game.pictureSets.reserve(static_cast<std::size_t>(std::max(0, maxwords)));
    for (int q = 0; q < maxwords; ++q) {
        game.pictureSets.emplace_back();
        auto& set = game.pictureSets.back();
        if (auto r = questions.find(q); r != questions.end()) {
            set.correctimage = r->second;
            reserved.erase(dbrecords[static_cast<std::size_t>(r->second)].image);
        } else {
            set.correctimage = pick(set);
        }
        set.record = dbrecords[static_cast<std::size_t>(set.correctimage)];
        set.images.push_back(set.record.image);
        for (int k = 1; k < pictures; ++k) {
            std::int32_t other = pick(set);
            if (other < 0) {
                if (!shortLogged) {
                    Log::error("Level has fewer pictures than a question shows", "level '" + level + "'");
                    shortLogged = true;
                }
                break;
            }
            set.images.push_back(dbrecords[static_cast<std::size_t>(other)].image);
        }
        set.Scramble();
    }
    return game;
}

std::map<int, std::int32_t> MultiPictureDbHandler::ReviewQuestions(const std::vector<std::int32_t>& list,
                                                                  const std::vector<std::string>& review,
                                                                  int maxwords) {
    std::map<int, std::int32_t> questions;
    if (review.empty() || maxwords <= 0) return questions;
    // The level's first record of each review picture, in the order given; a picture the level
    // does not hold, or one named twice, is passed over.
    std::vector<std::int32_t> chosen;
    std::set<std::string_view> seen;
    const std::size_t most = static_cast<std::size_t>(std::min(kMaxReviewQuestions, maxwords));
    for (const auto& picture : review) {
        if (chosen.size() >= most) break;
        if (!seen.insert(picture).second) continue;
        for (auto index : list)
            if (dbrecords[static_cast<std::size_t>(index)].image == picture) {
                chosen.push_back(index);
                break;
            }
    }
    if (chosen.empty()) return questions;
    // Positions drawn without repeats (a partial shuffle), given out in game order so that the
    // longest overdue word comes first.
    std::vector<int> positions(static_cast<std::size_t>(maxwords));
    for (int i = 0; i < maxwords; ++i) positions[static_cast<std::size_t>(i)] = i;
    auto& random = engine::Random::global();
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const auto j = i + static_cast<std::size_t>(random.index(maxwords - static_cast<int>(i)));
        std::swap(positions[i], positions[j]);
    }
    std::vector<int> taken(positions.begin(), positions.begin() + static_cast<std::ptrdiff_t>(chosen.size()));
    std::sort(taken.begin(), taken.end());
    for (std::size_t i = 0; i < chosen.size(); ++i) questions[taken[i]] = chosen[i];
    return questions;
}

}  // namespace tavlora
