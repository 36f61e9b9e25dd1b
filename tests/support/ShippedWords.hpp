#pragma once
// The shipped word file read on its own terms (semicolons, one record a line), so end-to-end tests
// can look up the right answer to what the game asks without going through the game's parser.
#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.hpp"

namespace e2e {

// Picture name (without ".ai") -> the word of one learning language ("EN", "DE", …) as the file
// writes it; `level` "1" to "4" keeps only that level's pictures, empty keeps all.
inline std::map<std::string, std::string> shippedWords(const std::string& lang, const std::string& level = "") {
    std::istringstream in(readFile(std::filesystem::path(TAVLORA_SOURCE_DIR) / "assets/database/database_complete.csv"));
    const auto cells = [](std::string line) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> out;
        std::stringstream l(line);
        for (std::string c; std::getline(l, c, ';');) out.push_back(c);
        return out;
    };
    std::string line;
    std::getline(in, line);
    const auto header = cells(line);
    const auto column = [&](const std::string& name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    const std::size_t pic = column("Picture"), word = column("Word_" + lang), diff = column("Difficulty_all");
    std::map<std::string, std::string> out;
    while (std::getline(in, line)) {
        const auto c = cells(line);
        if (c.size() <= std::max({pic, word, diff})) continue;
        if (!level.empty() && c[diff] != level) continue;
        std::string name = c[pic];
        if (name.ends_with(".ai")) name.resize(name.size() - 3);
        out[name] = c[word];
    }
    return out;
}

}  // namespace e2e
