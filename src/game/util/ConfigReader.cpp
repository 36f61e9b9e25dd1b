#include "game/util/ConfigReader.hpp"

#include <algorithm>

#include "engine/storage/Storage.hpp"
#include "framework/utils/Log.hpp"

namespace tavlora {

void ConfigReader::readConfig(const std::string& file) {
    config.clear();
    keys_.clear();
    auto& storage = engine::Storage::global();
    if (!storage.existsPrivate(file)) return;
    auto text = storage.readPrivate(file);
    if (!text) {
        Log::warning("Cannot read stat file", file);
        return;
    }
    readText(*text);
}

void ConfigReader::readText(std::string_view text) {
    config.clear();
    keys_.clear();
    cursorText_ = std::string(text);
    cursor_ = 0;
    while (auto line = nextLine(text)) {
        if (line->empty() || line->starts_with("//")) continue;
        std::string key, value;
        std::size_t at = splitter.empty() ? std::string::npos : line->find(splitter);
        if (at == std::string::npos) {
            value = std::move(*line);
        } else {
            key = line->substr(0, at);
            value = line->substr(at + splitter.size());
        }
        setValue(key, value);
    }
}

std::optional<std::string> ConfigReader::ReadLine(std::string_view text) {
    if (text != cursorText_) {
        cursorText_ = std::string(text);
        cursor_ = 0;
    }
    return nextLine(text);
}

std::optional<std::string> ConfigReader::nextLine(std::string_view text) {
    if (cursor_ > text.size()) return std::nullopt;
    std::size_t end = text.find("\r\n", cursor_);
    if (end == std::string_view::npos) {
        cursor_ = text.size() + 1;  // stays finished for this text
        return std::nullopt;
    }
    std::string line(text.substr(cursor_, end - cursor_));
    cursor_ = end + 2;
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
    if (!engine::Storage::global().writePrivate(file, out)) {
        Log::error("Cannot write stat file", file);
        return false;
    }
    return true;
}

}  // namespace tavlora
