#include "game/util/ConfigReader.hpp"

#include <algorithm>

#include "engine/storage/Storage.hpp"
#include "framework/utils/Log.hpp"

namespace tavlora {

namespace {
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Text a stat file can hold: UTF-8 without NUL.
bool plainUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80) return false;
        const auto c1 = static_cast<unsigned char>(text[i + 1]);
        // Overlong forms, UTF-16 surrogates and code points past U+10FFFF.
        if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F) || (c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 > 0x8F))
            return false;
        i += 1 + static_cast<std::size_t>(extra);
    }
    return true;
}
}  // namespace

void ConfigReader::readConfig(const std::string& file) {
    config.clear();
    keys_.clear();
    cursorText_.clear();
    cursor_ = 0;
    file_ = file;
    keptAside_ = false;
    state_ = State::Missing;
    auto& storage = engine::Storage::global();
    if (!storage.presentPrivate(file)) return;
    std::string why;
    auto text = storage.readPrivate(file, &why);
    if (!text) {
        if (why == "missing") return;  // gone since it was seen
        if (auto aside = storage.moveAside(file, "unreadable")) {
            state_ = State::Unreadable;
            Log::error("Stat file could not be read, moved aside as " + *aside, file, why);
        } else {
            state_ = State::Blocked;
            Log::error("Stat file could not be read and is left alone, it will not be replaced", file, why);
        }
        return;
    }
    state_ = State::Read;
    if (!readText(*text)) keepAside("not a stat file throughout");
}

bool ConfigReader::readText(std::string_view text) {
    config.clear();
    keys_.clear();
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    bool understood = plainUtf8(text);
    cursorText_ = std::string(text);
    cursor_ = 0;
    while (auto line = nextLine(text)) {
        if (line->empty() || line->starts_with("//")) continue;
        std::string key, value;
        std::size_t at = splitter.empty() ? std::string::npos : line->find(splitter);
        if (at == std::string::npos) {
            // An entry of the empty key, as the format has it; no file the game writes has one.
            understood = false;
            value = std::move(*line);
        } else {
            key = line->substr(0, at);
            value = line->substr(at + splitter.size());
        }
        setValue(key, value);
    }
    return understood;
}

void ConfigReader::keepAside(const std::string& why) {
    if (state_ != State::Read && state_ != State::Damaged) return;
    state_ = State::Damaged;
    if (keptAside_) return;
    keptAside_ = true;
    auto text = engine::Storage::global().readPrivate(file_);
    if (!text || text->empty()) return;  // nothing in it to lose
    if (auto aside = engine::Storage::global().keepCopyAside(file_, "damaged", *text))
        Log::warning("Stat file not understood, a copy kept as " + *aside, file_, why);
    else
        state_ = State::Blocked;
}

std::optional<std::string> ConfigReader::ReadLine(std::string_view text) {
    if (text != cursorText_) {
        cursorText_ = std::string(text);
        cursor_ = 0;
    }
    return nextLine(text);
}

std::optional<std::string> ConfigReader::nextLine(std::string_view text) {
    if (cursor_ >= text.size()) {
        cursor_ = text.size() + 1;  // stays finished for this text
        return std::nullopt;
    }
    std::size_t end = text.find('\n', cursor_);
    std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(cursor_, end - cursor_));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    cursor_ = next;
    return line;
}

std::string ConfigReader::tryGet(const std::string& key, const std::string& defaultValue) const {
    auto it = config.find(key);
    return it == config.end() ? defaultValue : it->second;
}

bool ConfigReader::tryGetBool(const std::string& key, bool defaultValue) const {
    auto it = config.find(key);
    return it == config.end() ? defaultValue : it->second == "1";
}

std::string ConfigReader::Bool(bool b) { return b ? "1" : "0"; }

void ConfigReader::setValue(const std::string& key, const std::string& value) {
    config[key] = value;
    // The key list, not the map, decides: `config` is open to callers, and a key they stored
    // there directly must still be saved once it is set.
    if (std::find(keys_.begin(), keys_.end(), key) == keys_.end()) keys_.push_back(key);
}

std::vector<std::string> ConfigReader::GetSave() const {
    std::vector<std::string> out;
    out.reserve(keys_.size() * 2);
    for (const auto& key : keys_) {
        // A key that a caller took out of `config` saves as empty rather than failing.
        auto it = config.find(key);
        out.push_back(key);
        out.push_back(it == config.end() ? std::string() : it->second);
    }
    return out;
}

bool ConfigReader::SaveConfig(const std::string& file, const std::vector<std::string>& pairs) const {
    if (pairs.size() % 2 != 0) Log::warning("Stat file key without a value dropped", file, pairs.back());
    std::string out;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        // Such a pair would read back as a different key or as extra lines.
        if ((!splitter.empty() && pairs[i].find(splitter) != std::string::npos) || pairs[i].find("\r\n") != std::string::npos ||
            pairs[i + 1].find("\r\n") != std::string::npos) {
            Log::error("Stat file entry that cannot be stored dropped", file, pairs[i]);
            continue;
        }
        out += pairs[i];
        out += splitter;
        out += pairs[i + 1];
        out += "\r\n";
    }
    auto& storage = engine::Storage::global();
    // What could not be read must not be lost to a write: this reader saw the file blocked, or
    // (another reader's file) it is there and cannot be read now.
    std::string why;
    if ((file == file_ && state_ == State::Blocked) ||
        (storage.presentPrivate(file) && !storage.readPrivate(file, &why) && why != "missing")) {
        Log::error("Stat file not replaced: it could not be read, so what it holds would be lost", file);
        return false;
    }
    if (!storage.writePrivate(file, out)) {
        Log::error("Cannot write stat file", file);
        return false;
    }
    return true;
}

}  // namespace tavlora
