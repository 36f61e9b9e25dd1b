#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/review/ReviewBoxes.hpp"

namespace tavlora {

// The review of missed words of one learning language, by level and picture, kept in
// LANG + "review.stat" beside the statistics: one line "LEVEL/PICTURE:BOX,YYYYMMDD" per word
// (box 1 to 5, the day it is due). Answers change the deck in memory; Save writes it, the same
// durable way as the statistics (the game saves after a game and when it is left or sent to the
// background, one write a game as for the results, not a disk flush on every answer). Read tolerantly: a line that is not such an entry is left out and the file as read
// is kept aside first; an entry whose picture the word file no longer has at that level is
// dropped; a due day further ahead than its box allows (the clock was put back) is brought
// forward to today plus the box's interval.
class ReviewDeck {
public:
    using Levels = std::map<std::string, std::map<std::string, ReviewEntry>>;   // level -> picture -> entry

    // Whether the word file holds `picture` at `level`; empty: every picture counts as known.
    using KnownPicture = std::function<bool(const std::string& level, const std::string& picture)>;

    explicit ReviewDeck(std::string lang, KnownPicture known = {});

    static std::string FileName(const std::string& lang) { return lang + "review.stat"; }
    const std::string& lang() const { return lang_; }

    // Moves the word by `answer` (today's date), in memory.
    void Record(const std::string& level, const std::string& picture, ReviewAnswer answer);
    // Writes the deck when it changed since it was read or last written; false (logged) when the
    // write failed, and the changes stay to be written again.
    bool Save();
    bool unsaved() const { return dirty_; }
    // The words of `level` due on `today`, longest overdue first (then by picture name).
    std::vector<std::string> Due(const std::string& level, const engine::LocalDate& today) const;
    int DueCount(const std::string& level, const engine::LocalDate& today) const;
    std::optional<ReviewEntry> Entry(const std::string& level, const std::string& picture) const;
    std::size_t size() const;
    // The file's lines as key, value pairs, as ConfigReader::SaveConfig takes them.
    static std::vector<std::string> Pairs(const Levels& levels);

private:
    void Load(const KnownPicture& known);
    bool Write() const;
    std::string lang_;
    bool dirty_ = false;
    Levels levels_;
};

}  // namespace tavlora
