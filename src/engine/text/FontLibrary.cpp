/*
 * Builds a list of font files from a mapping file or, failing that, from the folder's contents,
 * and picks the closest entry for a requested name and style. loadFolder or add must fill the list
 * before resolve can give a match. When the chosen file lacks a requested style, the match asks
 * for it to be synthesised.
 */
#include "engine/text/FontLibrary.hpp"

#include <algorithm>
#include <cctype>
#include <pugixml.hpp>

#include "engine/core/AsciiText.hpp"
#include "engine/core/Console.hpp"
#include "engine/storage/Storage.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {
bool sameName(const std::string& a, const std::string& b) {
    // The sizes are compared first because equal reads as many characters from `b` as `a` has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool flag(const pugi::xml_node& n, const char* attr) {
    // A missing attribute reads as "0". The comparison is exact, so "TRUE" counts as off.
    std::string v = n.attribute(attr).as_string("0");
    return v == "1" || v == "true" || v == "yes";
}
}  // namespace

void FontLibrary::add(Entry e) { entries_.push_back(std::move(e)); }

bool FontLibrary::loadFolder(const fs::path& fontsDir) {
    fs::path mapping = fontsDir / "fonts.xml";
    std::error_code ec;
    std::string why;
    if (auto text = Storage::readAssetFile(mapping, &why)) {
        pugi::xml_document doc;
        pugi::xml_parse_result res = doc.load_buffer(text->data(), text->size());
        if (!res) {
            console::write("FontLibrary: cannot read " + mapping.string() + ": " + res.description());
        } else {
            for (pugi::xml_node f : doc.child("fonts").children("font")) {
                std::string name = f.attribute("name").as_string();
                std::string file = f.attribute("file").as_string();
                fs::path rel(file);
                // The path is checked as written, so "x/../a.ttf" is skipped although it would
                // stay inside the folder.
                if (name.empty() || file.empty() || rel.is_absolute() ||
                    std::any_of(rel.begin(), rel.end(), [](const fs::path& part) { return part == ".."; })) {
                    console::write("FontLibrary: skipping a font entry without a usable name and file");
                    continue;
                }
                if (!fs::is_regular_file(fontsDir / rel, ec)) {
                    console::write("FontLibrary: font file missing: " + (fontsDir / rel).string());
                    continue;
                }
                add({name, flag(f, "bold"), flag(f, "italic"), fontsDir / rel});
            }
        }
    }
    // This also runs when the mapping file exists but gave no usable entry, and is skipped when
    // fonts were added earlier.
    if (entries_.empty() && fs::is_directory(fontsDir, ec)) {
        std::vector<fs::path> files;
        for (const auto& de : fs::directory_iterator(fontsDir, ec)) {
            const std::string ext = ascii::lower(de.path().extension().string());
            if (ext == ".ttf" || ext == ".otf") files.push_back(de.path());
        }
        std::sort(files.begin(), files.end());
        for (const auto& f : files) add({f.stem().string(), false, false, f});
    }
    if (entries_.empty()) console::write("FontLibrary: no fonts in " + fontsDir.string());
    return !entries_.empty();
}

std::optional<FontLibrary::Match> FontLibrary::resolve(const std::string& name, bool bold, bool italic) const {
    if (entries_.empty()) return std::nullopt;
    const Entry* best = nullptr;
    int bestScore = -1;
    for (const auto& e : entries_) {
        if (!sameName(e.name, name)) continue;
        // The same spelling of the name (4) outweighs both styles together (3). For a bold "Dimbo
        // Regular", a plain entry spelled alike scores 4 + 0 + 1 = 5 and beats a bold "dimbo
        // regular" with 0 + 2 + 1 = 3. On a tie the earlier entry stays.
        int score = (e.name == name ? 4 : 0) + (e.bold == bold ? 2 : 0) + (e.italic == italic ? 1 : 0);
        if (score > bestScore) {
            best = &e;
            bestScore = score;
        }
    }
    if (!best) {
        best = &entries_.front();
        // insert reports whether the name was new, which limits the log to one line per name.
        if (reported_.insert(name).second)
            console::write("FontLibrary: unknown font \"" + name + "\", using \"" + best->name + "\"");
    }
    // A style can be added but not taken away: a plain request answered by a bold file stays bold.
    return Match{best->file, bold && !best->bold, italic && !best->italic};
}

}  // namespace engine
