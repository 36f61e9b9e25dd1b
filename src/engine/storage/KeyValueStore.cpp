/*
 * Keeps the entries in a map that is filled from the file once, in the constructor, and written
 * back whole after a change. `load` sorts out missing, unreadable and damaged files before a first
 * `save` can replace them. If the old content could not be put aside, `writable_` turns false and
 * later changes live in memory only. Escaping keeps tabs and line breaks out of keys and texts, so
 * `load` can split on them.
 */
#include "engine/storage/KeyValueStore.hpp"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "engine/core/Console.hpp"

namespace engine {

// File format: one entry per line, "n<TAB>key<TAB>number" or "s<TAB>key<TAB>text", with
// backslash, tab and line breaks escaped as \\, \t, \n and \r.
namespace {
std::string escape(const std::string& s) {
    std::string o;
    for (char c : s) {
        switch (c) {
            case '\\': o += "\\\\"; break;
            case '\t': o += "\\t"; break;
            case '\n': o += "\\n"; break;
            case '\r': o += "\\r"; break;
            default: o += c;
        }
    }
    return o;
}

// Reverses `escape`. A backslash at the end or before an unknown letter gives nullopt, which makes
// `load` treat the line as damaged.
std::optional<std::string> unescape(const std::string& s) {
    std::string o;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') { o += s[i]; continue; }
        if (++i >= s.size()) return std::nullopt;
        switch (s[i]) {
            case '\\': o += '\\'; break;
            case 't': o += '\t'; break;
            case 'n': o += '\n'; break;
            case 'r': o += '\r'; break;
            default: return std::nullopt;
        }
    }
    return o;
}

std::string formatNumber(double v) {
    char buf[64];
    // 17 significant digits are enough to get the identical double back; 0.1 is written as
    // 0.10000000000000001.
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}
}  // namespace

KeyValueStore::KeyValueStore(Storage& storage, std::string name) : storage_(storage), file_(std::move(name) + ".kv") {
    load();
}

std::optional<KeyValueStore::Value> KeyValueStore::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void KeyValueStore::set(const std::string& key, Value value) {
    values_[key] = std::move(value);
    save();
}

void KeyValueStore::remove(const std::string& key) {
    // Removing an absent key changes nothing, so the file is not rewritten.
    if (values_.erase(key)) save();
}

void KeyValueStore::clear() {
    values_.clear();
    save();
}

void KeyValueStore::load() {
    std::string why;
    auto text = storage_.readPrivate(file_, &why);
    if (!text) {
        // No file yet is the normal first start: the store stays empty and writable.
        if (why == "missing") return;
        // Something is there that cannot be read: keep it under another name and start empty.
        // Where even that fails, nothing is written over it for the rest of the run.
        if (auto aside = storage_.moveAside(file_, "unreadable")) {
            console::write("3:[ERROR] Key/value store could not be read, moved aside as " + *aside + "," + file_ + "," + why);
        } else {
            writable_ = false;
            console::write("3:[ERROR] Key/value store could not be read and is left alone, changes are not kept," +
                           file_ + "," + why);
        }
        return;
    }
    // A view into `text`, which must stay unchanged during the loop and is needed again below for
    // the copy.
    std::string_view rest(*text);
    // Files edited elsewhere may begin with a byte-order mark and end lines with CR LF.
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    int lineNo = 0, damaged = 0;
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string line(rest.substr(0, end));
        // The last line may lack its line break; then the rest is consumed whole, since `end + 1`
        // would wrap around to 0.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // Counted before empty lines are skipped, so that the logged number matches the one in an
        // editor.
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        auto t1 = line.find('\t');
        auto t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        std::optional<std::string> key, val;
        if (t2 != std::string::npos) {
            // For "n<TAB>coins<TAB>12.5" the tabs are at 1 and 7: the key is 5 characters from
            // position 2 and the value starts at 8.
            key = unescape(line.substr(t1 + 1, t2 - t1 - 1));
            val = unescape(line.substr(t2 + 1));
        }
        std::string type = t1 == std::string::npos ? "" : line.substr(0, t1);
        if (!key || !val || (type != "n" && type != "s")) {
            console::write("2:[WARNING] Skipped damaged line of key/value store," + file_ + "," + std::to_string(lineNo));
            ++damaged;
            continue;
        }
        if (type == "s") {
            // When a key occurs twice, the later line wins.
            values_[*key] = *val;
        } else {
            double d = 0;
            auto [p, ec] = std::from_chars(val->data(), val->data() + val->size(), d);
            // The whole text must be a number: "12x" stops at the x and counts as damaged, as does
            // an empty value.
            if (ec != std::errc() || p != val->data() + val->size()) {
                console::write("2:[WARNING] Skipped damaged number in key/value store," + file_ + "," + std::to_string(lineNo));
                ++damaged;
                continue;
            }
            values_[*key] = d;
        }
    }
    // The next change rewrites the file without the lines that could not be read: keep the
    // file as it was first.
    if (damaged > 0) {
        // The copy is made from the text already read, so it holds exactly what was parsed. The
        // store's own file stays in place until the next change.
        if (auto aside = storage_.keepCopyAside(file_, "damaged", *text)) {
            console::write("2:[WARNING] Key/value store had damaged lines, a copy kept as " + *aside + "," + file_);
        } else {
            writable_ = false;
            console::write("3:[ERROR] Key/value store had damaged lines and could not be copied, changes are not kept," + file_);
        }
    }
}

void KeyValueStore::save() const {
    // The content on disk could not be put aside, so writing here would destroy the only copy.
    if (!writable_) return;
    std::string out;
    for (const auto& [k, v] : values_) {
        if (std::holds_alternative<double>(v))
            out += "n\t" + escape(k) + "\t" + formatNumber(std::get<double>(v)) + "\n";
        else
            out += "s\t" + escape(k) + "\t" + escape(std::get<std::string>(v)) + "\n";
    }
    storage_.writePrivate(file_, out);
}

}  // namespace engine
