/*
 * Runs one script of inserts, overwrites, lookups and comparisons on a FlatMap and on a std::map
 * side by side, so the standard map supplies the expected contents. The script is a template over
 * the map type; the single test runs it with the default storage and with three inline pairs,
 * which the five keys outgrow.
 */
#include "engine/core/FlatMap.hpp"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/SmallVector.hpp"

using engine::FlatMap;

namespace {

template <class Map>
void behavesLikeAStdMap() {
    Map map;
    std::map<std::string, std::string> reference;
    // Out of order, repeated keys: emplace keeps the first value, insert_or_assign the last.
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"Word_NL", "appel"}, {"Word_EN", "Apple"}, {"KeyWord", "k"}, {"Word_EN", "ignored"}, {"Word_SV", "äpple"}};
    // The second Word_EN must report inserted as false and hand back the entry that still holds
    // "Apple".
    for (const auto& [key, value] : steps) {
        auto [it, inserted] = map.emplace(key, value);
        auto [rit, rinserted] = reference.emplace(key, value);
        EXPECT_EQ(inserted, rinserted) << key;
        EXPECT_EQ(it->second, rit->second) << key;
    }
    // The hint is wrong on purpose: Word_AA belongs between KeyWord and Word_EN, so a map that
    // trusted it would lose its key order.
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
    // The empty key sorts before every stored one, so a search that stops at the next greater key
    // must still see that it differs.
    EXPECT_EQ(map.find(""), map.end());
    EXPECT_TRUE(map.contains("KeyWord"));
    EXPECT_EQ(map.at("Word_NL"), "peer");
    EXPECT_THROW(map.at("Word_XX"), std::out_of_range);

    // The list is given out of key order and must come out sorted to equal the reference.
    Map same{{"Word_NL", "peer"}, {"Word_EN", "Apple"}};
    EXPECT_TRUE((same == std::map<std::string, std::string>{{"Word_EN", "Apple"}, {"Word_NL", "peer"}}));
    EXPECT_FALSE((same == std::map<std::string, std::string>{{"Word_EN", "Apple"}, {"Word_NL", "appel"}}));
    EXPECT_FALSE(same == map);
}

}  // namespace

// On the heap and inside the object (with room for fewer entries than the test adds).
TEST(FlatMap, BehavesLikeAStdMapOfTheSamePairs) {
    behavesLikeAStdMap<FlatMap<std::string, std::string>>();
    behavesLikeAStdMap<FlatMap<std::string, std::string, std::less<>,
                               engine::SmallVector<std::pair<std::string, std::string>, 3>>>();
}
