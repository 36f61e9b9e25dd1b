#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlora {

// Reads and writes stat files: small key/value text files in the app's private storage, one
// "key:value" entry per line. The game ends every line with CR LF; a reader also takes LF alone,
// a last line without an end and a byte-order mark, as a file edited or copied elsewhere has
// them. Create a new reader for every file read.
class ConfigReader {
public:
    // What readConfig found.
    enum class State {
        Missing,     // no file: everything reads as empty
        Read,        // read and understood
        Damaged,     // read, but not all of it is a stat file; a copy was kept aside
        Unreadable,  // something is there that cannot be read; it was moved aside
        Blocked,     // cannot be read nor moved aside: SaveConfig will not replace it
    };

    std::string splitter = ":";
    std::map<std::string, std::string> config;

    // Replaces what the reader holds with the entries of `file`; a missing file reads as empty.
    // A file that is not all stat-file text (bytes that are not UTF-8, a NUL, a line without
    // the separator) is read as far as it goes and a copy of it is kept aside as
    // FILE + ".damaged"; one that cannot be read at all is moved aside as FILE + ".unreadable",
    // so that the game starts afresh without losing what it held. Both are logged.
    void readConfig(const std::string& file);
    // Parses stat-file text the same way (used by readConfig); true when all of it was understood.
    bool readText(std::string_view text);
    State state() const { return state_; }
    // For a caller that finds the values of a file it read unusable: keeps a copy of the file
    // as read aside (once), logged with `why`, so that rewriting it loses nothing.
    void keepAside(const std::string& why);

    // The next line of `text` (from the reader's cursor) without its line end (CR LF or LF);
    // a last line without an end counts; none once the text is used up. A text of other content
    // restarts at its beginning; a copy of the same text goes on where the cursor is.
    std::optional<std::string> ReadLine(std::string_view text);

    std::string tryGet(const std::string& key, const std::string& defaultValue) const;
    bool tryGetBool(const std::string& key, bool defaultValue) const;
    // "1" for true, "0" for false (`bool` itself is a keyword).
    static std::string Bool(bool b);

    void setValue(const std::string& key, const std::string& value);
    // Flat list key, value, key, value … in key order (read or first set).
    std::vector<std::string> GetSave() const;
    const std::vector<std::string>& keys() const { return keys_; }

    // Replaces the whole file with one line per pair; atomic. False when it could not be written
    // (logged; the old file stays). An odd trailing key without a value is logged and dropped.
    // A file that this reader found Blocked, or that cannot be read now, is not replaced.
    bool SaveConfig(const std::string& file, const std::vector<std::string>& pairs) const;

private:
    std::vector<std::string> keys_;
    std::string file_;
    State state_ = State::Missing;
    bool keptAside_ = false;
    // The text the cursor walks, kept by value: a copy of the same text continues where the
    // cursor is, whatever its address.
    std::string cursorText_;
    std::size_t cursor_ = 0;
    std::optional<std::string> nextLine(std::string_view text);
};

}  // namespace tavlora
