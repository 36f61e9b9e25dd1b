#pragma once
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

// The fonts shipped with the game, by name. The mapping file "assets/fonts/fonts.xml" reads
//   <fonts><font name="Dimbo Regular" bold="0" italic="0" file="Baloo2-ExtraBold.ttf"/>…</fonts>
// with files relative to the fonts folder. Without a mapping file every .ttf/.otf of the folder is
// a font named after its file.
class FontLibrary {
public:
    struct Entry {
        std::string name;
        bool bold = false, italic = false;
        std::filesystem::path file;
    };
    struct Match {
        std::filesystem::path file;
        bool synthBold = false, synthItalic = false;   // style the file lacks: let the rasteriser add it
    };

    // Reads the fonts folder (the mapping file when present). Returns false when no font was found.
    bool loadFolder(const std::filesystem::path& fontsDir);
    void add(Entry e);
    const std::vector<Entry>& entries() const { return entries_; }

    // Exact name and style first, then the name in another style, then (unknown name) the first
    // font, with one log line per unknown name. None only when the library is empty.
    std::optional<Match> resolve(const std::string& name, bool bold, bool italic) const;

private:
    std::vector<Entry> entries_;
    mutable std::set<std::string> reported_;
};

}  // namespace engine
