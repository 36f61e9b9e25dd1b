#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlora {

// Reads and writes stat files: small key/value text files in the app's private storage, one
// "key:value" entry per line, each line ended by CR LF. Create a new reader for every file read.
class ConfigReader {
public:
    std::string splitter = ":";
    std::map<std::string, std::string> config;

    // Replaces what the reader holds with the entries of `file`; a missing file reads as empty.
    void readConfig(const std::string& file);
    // Parses stat-file text the same way (used by readConfig).
    void readText(std::string_view text);

    // The next line of `text` (from the reader's cursor) without its CR LF; none once no
    // further CR LF follows. A text of other content restarts at its beginning; a copy of the
    // same text goes on where the cursor is.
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
    bool SaveConfig(const std::string& file, const std::vector<std::string>& pairs) const;

private:
    std::vector<std::string> keys_;
    // The text the cursor walks, kept by value: a copy of the same text continues where the
    // cursor is, whatever its address.
    std::string cursorText_;
    std::size_t cursor_ = 0;
    std::optional<std::string> nextLine(std::string_view text);
};

}  // namespace tavlora
