#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "game/util/CSVLoader.hpp"

using tavlora::CSVLoader;

namespace {

std::vector<std::string_view> splitOneByOne(std::string_view line, char separator) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == separator) {
            out.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    out.push_back(line.substr(start));
    return out;
}

}  // namespace

// Split reads eight bytes at a time: separators at every offset and across word boundaries,
// next to bytes that differ from the separator by one bit or by the high bit, must all count.
TEST(CSVLoaderSplit, MatchesAByteByByteSplitOnEveryShape) {
    const char alphabet[] = {';', ':', 'a', '\xBB', '\x3A', '\x7B', '\0', ','};
    std::mt19937 random(7);
    CSVLoader::Cells cells;
    for (int round = 0; round < 4000; ++round) {
        std::string line(random() % 40, ' ');
        for (auto& c : line) c = alphabet[random() % sizeof alphabet];
        for (char separator : {';', ','}) {
            SCOPED_TRACE(::testing::PrintToString(line));
            CSVLoader::Split(line, separator, cells);
            ASSERT_EQ(cells, splitOneByOne(line, separator));
        }
    }
    CSVLoader::Split("", ';', cells);
    EXPECT_EQ(cells, (CSVLoader::Cells{""}));
    CSVLoader::Split(";;;;;;;;;", ';', cells);
    EXPECT_EQ(cells.size(), 10u);
}

// NextLine keeps what it found of 64 bytes between lines: lines, cells and lone CRs that
// straddle those blocks, CR LF and LF line ends, and a last line without an end, must come out
// as a plain search gives.
TEST(CSVLoaderLines, MatchAPlainSearchForLineEndsOnEveryShape) {
    const char alphabet[] = {';', '\r', '\n', 'a', '\xBB', '\0', '\x0D', ';'};
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        std::string text(random() % 300, ' ');
        for (auto& c : text) c = alphabet[random() % sizeof alphabet];
        SCOPED_TRACE(::testing::PrintToString(text));
        std::vector<std::vector<std::string_view>> expected;
        const std::string_view all(text);
        const std::size_t header = all.find('\n');
        // No header in an empty text, nor in one whose lines end with CR alone.
        const bool headerRead = !all.empty() && (header != std::string::npos || all.find('\r') == std::string::npos);
        for (std::size_t pos = header == std::string::npos ? all.size() : header + 1; pos < all.size();) {
            std::size_t end = std::min(all.find('\n', pos), all.size());
            std::string_view line = all.substr(pos, end - pos);
            if (line.ends_with('\r')) line.remove_suffix(1);
            expected.push_back(splitOneByOne(line, ';'));
            pos = end + 1;
        }

        CSVLoader loader;
        ASSERT_EQ(loader.ReadHeader(text), headerRead);
        std::vector<std::vector<std::string_view>> lines;
        CSVLoader::Cells cols;
        while (loader.NextLine(cols)) {
            lines.push_back(cols);
            ASSERT_EQ(loader.lineNumber(), static_cast<int>(lines.size()) + 1);
            ASSERT_EQ(loader.line().data(), cols.front().data());
            ASSERT_EQ(loader.line().data() + loader.line().size(), cols.back().data() + cols.back().size());
        }
        ASSERT_EQ(lines, expected);
        EXPECT_TRUE(cols.empty());
        EXPECT_FALSE(loader.NextLine(cols));
    }
}
