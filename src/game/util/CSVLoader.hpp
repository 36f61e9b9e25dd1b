#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlora {

// Parser of the semicolon-separated word file: a header line, then one record per line. Only
// CR LF ends a line and text after the last CR LF is not read. No quoting, no escaping.
// One parser reads one text; the cells it hands out point into that text.
class CSVLoader {
public:
    using Cells = std::vector<std::string_view>;
    using ColNames = std::map<std::string, int, std::less<>>;
    template <class Record>
    using RecordBuilder = std::function<std::optional<Record>(const Cells& cols, const ColNames& colnames,
                                                              const Cells& headercols)>;

    // Calls `recordBuilder` once per record line in file order; empty results are dropped.
    template <class Record>
    std::vector<Record> LoadCSV(std::string_view text, const RecordBuilder<Record>& recordBuilder) {
        std::vector<Record> records;
        if (!ReadHeader(text)) return records;
        Cells cols;
        while (NextLine(cols))
            if (auto r = recordBuilder(cols, colnames, headercols)) records.push_back(std::move(*r));
        return records;
    }

    // Reads the first line into `headercols` and `colnames` (a later duplicate name wins).
    // False when the text holds no complete line.
    bool ReadHeader(std::string_view text);
    // The next record line split at ";"; false (and `cols` empty) once no further CR LF follows.
    bool NextLine(Cells& cols);
    // 1-based file line of the line NextLine returned last (the header is line 1).
    int lineNumber() const { return line_; }
    // The text of that line, without its CR LF.
    std::string_view line() const { return lineText_; }

    Cells headercols;
    ColNames colnames;

    static void Split(std::string_view line, char separator, Cells& out);

private:
    void startScan();

    std::string_view text_;
    std::string_view lineText_;
    std::size_t pos_ = 0;
    int line_ = 0;
    // Scan state of NextLine: the ";" and CR bits, not yet used, of the 64 bytes from
    // `blockStart_`; the text before `scanAt_` has been scanned.
    std::size_t scanAt_ = 0, blockStart_ = 0;
    std::uint64_t separators_ = 0, crs_ = 0;
};

}  // namespace tavlora
