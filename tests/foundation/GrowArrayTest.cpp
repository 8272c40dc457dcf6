/*
 * Pins down how a growable array chooses its capacity, reports success and treats ranges or sizes
 * that do not fit.
 */
#include "foundation/GrowArray.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

// Room for 5 gives 8 and for 9 gives 16; shrinking to zero keeps the buffer.
TEST(GrowArray, ResizeRoundsCapacityUpToAPowerOfTwo) {
    GrowArray<int> a;
    ASSERT_TRUE(a.resize(5));
    EXPECT_EQ(a.capacity(), 8);
    ASSERT_TRUE(a.resize(9));
    EXPECT_EQ(a.capacity(), 16);
    ASSERT_TRUE(a.resize(0));
    EXPECT_EQ(a.capacity(), 16);
    EXPECT_EQ(a.count(), 0u);
}

TEST(GrowArray, PushDoublesAndKeepsElements) {
    GrowArray<int> a;
    for (int i = 0; i < 9; ++i) {
        // Zero is the success status, not the index of the new element.
        ASSERT_EQ(a.push(i), 0);
    }
    EXPECT_EQ(a.capacity(), 16);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(a[static_cast<uint32_t>(i)], i);
    }
}

TEST(GrowArray, InsertAndErase) {
    GrowArray<int> a;
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(a.push(i), 0);
    }
    ASSERT_EQ(a.insertAt(2, 99), 0);
    EXPECT_EQ(a.count(), 6u);
    EXPECT_EQ(a[2], 99);
    EXPECT_EQ(a[5], 4);
    // Only four elements follow index 2, so the length of 10 is cut to those. A start past the
    // end, as below, erases nothing.
    a.eraseRange(2, 10);
    ASSERT_EQ(a.count(), 2u);
    EXPECT_EQ(a[1], 1);
    a.eraseRange(7, 1);
    EXPECT_EQ(a.count(), 2u);
}

TEST(GrowArray, ImpossibleSizeFailsAndKeepsContents) {
    GrowArray<int> a;
    ASSERT_EQ(a.push(7), 0);
    EXPECT_FALSE(a.resize(0xFFFFFFFFu));
    ASSERT_EQ(a.count(), 1u);
    EXPECT_EQ(a[0], 7);
}

} // namespace
} // namespace tavik
