// The shipped word file: its format, its levels and that every word has a
// readable picture.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <utf8proc.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../support/NamedAssets.hpp"

namespace tavlora::testassets {
namespace {

// Reads the semicolon-separated word file and checks it in two stages. The fixture loads the bytes
// afresh for each test and cuts them into lines at CR LF. One test then judges line ends and
// column counts, while the other goes through the records, collects pictures by level and finally
// decodes each distinct picture once. The order of the names here matters, because the second test
// addresses cells by number: 0 is the picture, 1 the level and 2 to 8 the words.
const std::vector<std::string> kColumns = {"Picture", "Difficulty_all", "Word_NL", "Word_EN", "Word_DE", "Word_DA",
                                           "Word_FR", "Word_ES", "Word_SV", "Picture_synonym"};

// Empty cells are kept, so n separators always give n + 1 parts: "a;;b" yields "a", "" and "b",
// and an empty line yields one empty cell. The column count relies on this.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t pos; (pos = s.find(sep, start)) != std::string::npos; start = pos + 1) out.push_back(s.substr(start, pos - start));
    out.push_back(s.substr(start));
    return out;
}

// Normalises a copy and compares it with the input. An "e" followed by a combining acute accent
// composes to a single "é", so that spelling is rejected. The library allocates the copy, which
// has to be freed here.
bool isNfc(const std::string& s) {
    utf8proc_uint8_t* out = utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(s.c_str()));
    if (!out) return false;  // not valid UTF-8
    const bool same = s == reinterpret_cast<const char*>(out);
    std::free(out);
    return same;
}

// Turns "cat.ai" into "cat", the base name to which the picture test adds ".png". A cell without
// ".ai" is returned unchanged.
std::string pictureName(std::string cell) {
    if (auto pos = cell.find(".ai"); pos != std::string::npos) cell.erase(pos, 3);
    return cell;
}

class WordFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto path = assetsDir() / kWordFile;
        // Skipping in SetUp also keeps the test body from running.
        if (!std::filesystem::exists(path)) GTEST_SKIP() << "word file not installed yet: " << path;
        std::ifstream in(path, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // lines end with CR LF, the last one included; a bare LF or CR is a fault
        size_t start = 0;
        for (size_t pos; (pos = bytes_.find("\r\n", start)) != std::string::npos; start = pos + 2)
            lines_.push_back(bytes_.substr(start, pos - start));
        tail_ = bytes_.substr(start);
    }

    std::string bytes_;
    std::vector<std::string> lines_;
    std::string tail_;
};

TEST_F(WordFileTest, LinesAndColumns) {
    EXPECT_TRUE(tail_.empty()) << "text after the last CR LF is never read";
    for (size_t i = 0; i < lines_.size(); ++i) {
        // The lines were cut at CR LF, so any CR or LF still inside one stands alone.
        EXPECT_EQ(lines_[i].find_first_of("\r\n"), std::string::npos) << "line " << i + 1;
        if (i > 0) {
            EXPECT_EQ(split(lines_[i], ';').size(), kColumns.size()) << "line " << i + 1;
        }
    }
    ASSERT_FALSE(lines_.empty());
    EXPECT_EQ(split(lines_[0], ';'), kColumns);
}

TEST_F(WordFileTest, LevelsWordsAndPictures) {
    ASSERT_GT(lines_.size(), 1u);
    std::map<std::string, std::set<std::string>> picturesPerLevel;
    std::map<std::string, int> recordsPerLevel;
    std::set<std::string> allPictures;
    for (size_t i = 1; i < lines_.size(); ++i) {
        const auto cells = split(lines_[i], ';');
        if (cells.size() != kColumns.size()) continue;  // reported by LinesAndColumns
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + lines_[i]);
        for (const auto& c : cells) EXPECT_TRUE(isNfc(c)) << c;
        const std::string picture = pictureName(cells[0]);
        const std::string& level = cells[1];
        EXPECT_TRUE(level == "1" || level == "2" || level == "3" || level == "4") << level;
        EXPECT_FALSE(picture.empty());
        // The length test must come first: for a shorter cell, size() - 3 would wrap around and
        // compare() would throw.
        EXPECT_TRUE(cells[0].size() > 3 && cells[0].compare(cells[0].size() - 3, 3, ".ai") == 0)
            << "picture cells name the drawing: NAME.ai";
        // Picture_synonym, column 9, is left out and may be empty.
        for (size_t c = 2; c <= 8; ++c) {  // the seven word columns
            EXPECT_FALSE(cells[c].empty()) << kColumns[c];
            EXPECT_FALSE(!cells[c].empty() && (cells[c].front() == ' ' || cells[c].back() == ' '))
                << kColumns[c] << " has a blank at an end";
        }
        // A picture may return in another level, but not within the same one; insert() reports
        // false for a repeat.
        EXPECT_TRUE(picturesPerLevel[level].insert(picture).second) << "picture used twice in level " << level;
        ++recordsPerLevel[level];
        allPictures.insert(picture);
    }
    int total = 0;
    for (const char* level : {"1", "2", "3", "4"}) {
        // A level without records reads as 0 through operator[] and fails here.
        EXPECT_GE(recordsPerLevel[level], 150) << "level " << level;
        // multipicture shows 80 different pictures in one game
        EXPECT_GE(picturesPerLevel[level].size(), 150u) << "level " << level;
        total += recordsPerLevel[level];
    }
    EXPECT_GE(total, 600);

    IMG_Init(IMG_INIT_PNG);
    for (const auto& picture : allPictures) {
        const auto path = assetsDir() / (std::string(kClueDir) + picture + ".png");
        // The pointer frees the surface at the end of each pass, so all are released before
        // IMG_Quit.
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> s(IMG_Load(path.string().c_str()), SDL_FreeSurface);
        EXPECT_NE(s, nullptr) << path << ": " << IMG_GetError();
    }
    IMG_Quit();
}

}  // namespace
}  // namespace tavlora::testassets
