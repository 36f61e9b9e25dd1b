#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlora {

// Parser of the semicolon-separated word file: a header line, then one record per line. Lines
// end with CR LF as shipped, or with LF alone as another editor may save them; a last line
// without an end is read too, and a byte-order mark before the header is skipped. No quoting,
// no escaping.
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
    // False, with `headerError()` saying why, for an empty text or one whose lines end with
    // CR alone.
    bool ReadHeader(std::string_view text);
    const std::string& headerError() const { return headerError_; }
    // The next record line split at ";"; false (and `cols` empty) at the end of the text.
    bool NextLine(Cells& cols);
    // True once NextLine returned a last line that had no line end.
    bool lastLineUnended() const { return unended_; }
    // 1-based file line of the line NextLine returned last (the header is line 1).
    int lineNumber() const { return line_; }
    // The text of that line, without its line end.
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
    bool unended_ = false;
    std::string headerError_;
    // Scan state of NextLine: the ";" and LF bits, not yet used, of the 64 bytes from
    // `blockStart_`; the text before `scanAt_` has been scanned.
    std::size_t scanAt_ = 0, blockStart_ = 0;
    std::uint64_t separators_ = 0, lfs_ = 0;
};

}  // namespace tavlora
