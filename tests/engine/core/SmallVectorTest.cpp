/*
 * Checks a SmallVector with one inline place against std::vector through growth, resizing, copying
 * and moving. The second element already forces it onto the heap, so short lists are enough to
 * exercise both kinds of storage.
 */
#include "engine/core/SmallVector.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using engine::SmallVector;

namespace {
using Names = SmallVector<std::string, 1>;
// Long enough that every copy owns a heap buffer: a shallow copy or a double destruction shows.
std::string longName(int i) { return "a picture name longer than any short-string buffer " + std::to_string(i); }
}  // namespace

TEST(SmallVector, GrowsOutOfItsInlinePlaceKeepingOrder) {
    Names names;
    std::vector<std::string> reference;
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(names == reference);
    for (int i = 0; i < 9; ++i) {
        names.push_back(longName(i));
        reference.push_back(longName(i));
        ASSERT_TRUE(names == reference) << i;
    }
    // Growing moves the elements elsewhere, so the argument must be used before its old place is
    // given up.
    names.emplace_back(names.front());  // an element of the list itself, while it is full
    reference.push_back(reference.front());
    EXPECT_GE(names.capacity(), names.size());
    EXPECT_TRUE(names == reference);

    names.resize(2);
    EXPECT_TRUE(names == (std::vector<std::string>{longName(0), longName(1)}));
    names.resize(4);
    EXPECT_TRUE(names == (std::vector<std::string>{longName(0), longName(1), "", ""}));
    names.pop_back();
    EXPECT_EQ(names.size(), 3u);
    names.clear();
    EXPECT_TRUE(names.empty());
}

TEST(SmallVector, CopiesAndMovesInlineAndHeapListsAlike) {
    // Counts 0 and 1 fit inline; 2 and 5 need the heap.
    for (int count : {0, 1, 2, 5}) {
        SCOPED_TRACE(count);
        Names original;
        for (int i = 0; i < count; ++i) original.push_back(longName(i));
        const Names snapshot = original;

        Names copy(original);
        EXPECT_TRUE(copy == snapshot);
        // Starts with three elements, so assigning a shorter list must drop the leftovers and
        // assigning five must make room.
        Names assigned{"x", longName(99), "y"};
        assigned = original;
        EXPECT_TRUE(assigned == snapshot);
        assigned = assigned;  // self-assignment keeps the list
        EXPECT_TRUE(assigned == snapshot);

        Names moved(std::move(copy));
        EXPECT_TRUE(moved == snapshot);
        // The source must end up empty and usable for inline lists too, where there is no heap
        // buffer to hand over.
        EXPECT_TRUE(copy.empty());
        copy.push_back("reusable after the move");
        EXPECT_EQ(copy.size(), 1u);

        Names target{longName(7)};
        target = std::move(moved);
        EXPECT_TRUE(target == snapshot);
        EXPECT_TRUE(moved.empty());
        // Moving the copies around must leave the list they were made from untouched.
        EXPECT_TRUE(original == snapshot);
    }
    // A shared beginning is not enough: the lengths must match as well.
    EXPECT_FALSE((Names{"a"} == std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE((Names{"a"} == Names{"b"}));
}
