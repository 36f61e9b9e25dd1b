#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "game/util/CSVLoader.hpp"
#include "game/util/FlatMap.hpp"
#include "game/util/SmallVector.hpp"

using tavlora::CSVLoader;
using tavlora::FlatMap;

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

template <class Map>
void behavesLikeAStdMap() {
    Map map;
    std::map<std::string, std::string> reference;
    // Out of order, repeated keys: emplace keeps the first value, insert_or_assign the last.
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"Word_NL", "appel"}, {"Word_EN", "Apple"}, {"KeyWord", "k"}, {"Word_EN", "ignored"}, {"Word_SV", "äpple"}};
    for (const auto& [key, value] : steps) {
        auto [it, inserted] = map.emplace(key, value);
        auto [rit, rinserted] = reference.emplace(key, value);
        EXPECT_EQ(inserted, rinserted) << key;
        EXPECT_EQ(it->second, rit->second) << key;
    }
    map.emplace_hint(map.end(), std::string("Word_AA"), std::string("hint at the end, key not last"));
    reference.emplace_hint(reference.end(), "Word_AA", "hint at the end, key not last");
    map.insert_or_assign(std::string("Word_NL"), std::string("peer"));
    reference.insert_or_assign("Word_NL", "peer");

    EXPECT_TRUE(map == reference);
    EXPECT_EQ(map.size(), reference.size());
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"KeyWord", "Word_AA", "Word_EN", "Word_NL", "Word_SV"}));

    EXPECT_EQ(map.find(std::string_view("Word_EN"))->second, "Apple");
    EXPECT_EQ(map.find("Word_DE"), map.end());
    EXPECT_EQ(map.find(""), map.end());
    EXPECT_TRUE(map.contains("KeyWord"));
    EXPECT_EQ(map.at("Word_NL"), "peer");
    EXPECT_THROW(map.at("Word_XX"), std::out_of_range);

    Map same{{"Word_NL", "peer"}, {"Word_EN", "Apple"}};
    EXPECT_TRUE((same == std::map<std::string, std::string>{{"Word_EN", "Apple"}, {"Word_NL", "peer"}}));
    EXPECT_FALSE((same == std::map<std::string, std::string>{{"Word_EN", "Apple"}, {"Word_NL", "appel"}}));
    EXPECT_FALSE(same == map);
}

// On the heap and inside the object (with room for fewer entries than the test adds).
TEST(FlatMap, BehavesLikeAStdMapOfTheSamePairs) {
    behavesLikeAStdMap<FlatMap<std::string, std::string>>();
    behavesLikeAStdMap<FlatMap<std::string, std::string, std::less<>,
                               tavlora::SmallVector<std::pair<std::string, std::string>, 3>>>();
}
