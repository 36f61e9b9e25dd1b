#include "engine/platform/LargeBlocks.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace lb = engine::largeblocks;

namespace {
void fillPattern(void* p, std::size_t n, unsigned seed) {
    auto* b = static_cast<unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(i * 31 + seed);
}

bool hasPattern(const void* p, std::size_t n, unsigned seed) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i)
        if (b[i] != static_cast<unsigned char>(i * 31 + seed)) return false;
    return true;
}
}  // namespace

// Blocks small and large keep what is written into them through every change of size, a
// large block that grows, shrinks or goes away gives its whole mapping back, and nothing is
// left mapped afterwards.
TEST(LargeBlocks, BlocksKeepTheirBytesThroughEveryResizeAndGiveTheirMappingBack) {
    const std::size_t before = lb::mappedBytes();
    const std::size_t small = 1000, large = lb::kLargeBlock + 12345, larger = 3 * lb::kLargeBlock;
    struct Case {
        const char* name;
        std::size_t from, to;
    };
    const Case cases[] = {
        {"small stays small", small, small * 3},
        {"small grows large", small, large},
        {"large grows larger", large, larger},
        {"large shrinks large", larger, large},
        {"large shrinks small", large, small},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        void* p = lb::allocate(c.from);
        ASSERT_NE(p, nullptr);
        fillPattern(p, c.from, 7);
        void* q = lb::reallocate(p, c.to);
        ASSERT_NE(q, nullptr);
        EXPECT_TRUE(hasPattern(q, std::min(c.from, c.to), 7));
        fillPattern(q, c.to, 9);  // all of the new size is there to write
        EXPECT_TRUE(hasPattern(q, c.to, 9));
        lb::release(q);
        EXPECT_EQ(lb::mappedBytes(), before);
    }
}

// A large block asked zeroed reads as zeros (its mapping is fresh), so does a small one, and
// a size whose product does not fit is refused instead of wrapping round to a small block.
TEST(LargeBlocks, ZeroedBlocksReadAsZerosAndOverflowingSizesAreRefused) {
    for (std::size_t bytes : {std::size_t{64}, lb::kLargeBlock * 2 + 3}) {
        SCOPED_TRACE(bytes);
        auto* p = static_cast<unsigned char*>(lb::allocateZeroed(bytes, 1));
        ASSERT_NE(p, nullptr);
        bool zero = true;
        for (std::size_t i = 0; i < bytes; ++i) zero = zero && p[i] == 0;
        EXPECT_TRUE(zero);
        lb::release(p);
    }
    EXPECT_EQ(lb::allocateZeroed(SIZE_MAX / 2, 4), nullptr);
}

// Memory that did not come from here (malloc's, handed on by a library) goes back to free()
// and realloc() untouched, and a null pointer is a no-op or a fresh block, as with malloc.
TEST(LargeBlocks, ForeignAndNullPointersAreHandledAsMallocWould) {
    void* p = std::malloc(256);
    fillPattern(p, 256, 3);
    void* q = lb::reallocate(p, 512);
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(hasPattern(q, 256, 3));
    lb::release(q);
    lb::release(nullptr);
    void* fresh = lb::reallocate(nullptr, lb::kLargeBlock);
    ASSERT_NE(fresh, nullptr);
    fillPattern(fresh, lb::kLargeBlock, 5);
    EXPECT_TRUE(hasPattern(fresh, lb::kLargeBlock, 5));
    lb::release(fresh);
}
