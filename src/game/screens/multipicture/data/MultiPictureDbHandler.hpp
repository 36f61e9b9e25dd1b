#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/screens/multipicture/data/HeaderName.hpp"
#include "game/screens/multipicture/data/MultiPictureGameWordSet.hpp"
#include "game/screens/multipicture/data/WordDbRecord.hpp"
#include "game/util/CSVLoader.hpp"

namespace tavlora {

// The word database: every valid record of the word file, an index per level, and the drawing
// of a game's questions. Built once per run on first need.
class MultiPictureDbHandler {
public:
    static constexpr int kQuestionsPerGame = 20;
    static constexpr int kMultiPicturePictures = 4;
    // Different pictures a level needs so that a game shows none twice.
    static constexpr int kPicturesPerGame = kQuestionsPerGame * kMultiPicturePictures;
    // Questions of a game that may ask words due for review.
    static constexpr int kMaxReviewQuestions = 6;
    static constexpr const char* kImageDir = "assets/generic/clueimages/";
    // The learning languages, each read from the column "Word_" + code.
    static constexpr const char* kLanguageCodes[] = {"NL", "EN", "DE", "DA", "FR", "ES", "SV"};

    // Why a line of the word file was not kept (for the log and the word-file tool).
    struct SkippedLine {
        int line = 0;  // 1-based line of the file; the header is line 1
        std::string reason;
    };

    explicit MultiPictureDbHandler(std::string imagedir = kImageDir);

    // Builds the database from the text `worddbText` yields when `dbHandler` is empty;
    // otherwise returns `dbHandler` unchanged without asking for the text. A missing text gives
    // an empty database (logged). The caller then unloads the "worddb" item of its queue.
    static std::shared_ptr<MultiPictureDbHandler> InitDbHandlerIfNeeded(
        std::shared_ptr<MultiPictureDbHandler> dbHandler,
        const std::function<std::optional<std::string>()>& worddbText);

    // Parses the word file, keeps the valid records and builds the level index. Logs an error
    // for every level that cannot fill a game without repeating pictures.
    void LoadCSV(std::string_view text);
    std::optional<WordDbRecord> LoadRecord(const CSVLoader::Cells& cols, const CSVLoader::ColNames& colnames,
                                           const CSVLoader::Cells& headercols);
    void MapDifficultyLevels();
    const std::vector<WordDbRecord>& GetRecords() const { return dbrecords; }

    // A new game of `maxwords` questions of `level`, each with max(1, alternatives) pictures.
    // No picture occurs twice in a game while the level holds enough distinct pictures; a
    // smaller level repeats pictures across questions (never within one), and a level without
    // records gives a game without questions. Both cases are logged.
    // `review`: pictures due for review, longest overdue first. The first kMaxReviewQuestions of
    // them that the level holds are asked at positions drawn at random; the other questions and
    // every other picture are drawn as without them, never showing a review picture twice. With
    // none, the game is drawn exactly as it would be without the argument.
    MultiPictureGameWordSet CreateMultiPictureGameWordSet(int maxwords, int alternatives, const std::string& level,
                                                          const std::vector<std::string>& review = {});
    // A record of `level` whose picture is in neither `current` nor `pictureSet`, uniformly
    // among those; -1 when there is none.
    std::int32_t PickWord(const MultiPictureGameWordSet& current, const MultiPicturePictureSet& pictureSet,
                          const std::string& level);
    bool IsNoAlt(const std::string& pickedImage, const MultiPicturePictureSet& pictureSet) const {
        return pictureSet.ContainsImage(pickedImage);
    }

    // Number of different picture names among the records of `level`.
    int DistinctPictures(const std::string& level) const;
    // The four levels the game asks for and every other one the word file names, in order.
    std::set<std::string> LevelsToReport() const;
    const std::vector<SkippedLine>& skippedLines() const { return skipped_; }
    // What is wrong with the header of the file read last (no header, a column missing or
    // named twice); empty when nothing is.
    const std::vector<std::string>& headerProblems() const { return headerProblems_; }
    // The file read last ended without a line end after its last record (which was read).
    bool lastLineUnended() const { return lastLineUnended_; }

    std::string imagedir;
    std::vector<WordDbRecord> dbrecords;
    std::map<std::string, std::vector<std::int32_t>> levelMap;

private:
    // Draws uniformly among the level's records whose pictures `taken` rejects not; -1 if none.
    std::int32_t DrawFree(const std::vector<std::int32_t>& list, const std::function<bool(const std::string&)>& taken);
    void ReportLevels() const;
    // Question position -> record for the review pictures a game asks (see
    // CreateMultiPictureGameWordSet); empty, drawing nothing, without review pictures.
    std::map<int, std::int32_t> ReviewQuestions(const std::vector<std::int32_t>& list,
                                                const std::vector<std::string>& review, int maxwords);

    // Where the columns of the header being read sit.
    struct Layout {
        bool valid = false;
        std::vector<std::string> header;
        int picture = -1, difficulty = -1, synonyms = -1;
        std::vector<std::pair<HeaderName, int>> words;  // "Word" columns by name
    };
    const Layout& LayoutFor(const CSVLoader::ColNames& colnames, const CSVLoader::Cells& headercols);
    // Fills `record` from one line; false (with `skipReason_`) when the line is not kept.
    // `checkFiles`: the debugging runtime's check for the picture file; `plainLine`: the line is
    // known to hold no character that composing could change.
    bool FillRecord(const CSVLoader::Cells& cols, const Layout& layout, bool checkFiles, bool plainLine,
                    WordDbRecord& record);

    Layout layout_;
    CSVLoader::Cells parts_;
    std::string skipReason_;
    std::vector<SkippedLine> skipped_;
    std::vector<std::string> headerProblems_;
    bool lastLineUnended_ = false;
};

}  // namespace tavlora
