/*
 * Checks the growable array AArray through its visible effects: capacity, count, contents and the
 * address of its buffer. Resize, indexing and add follow one capacity rule, from which the
 * expected numbers are worked out. A reallocation moves the elements to a new buffer, while the
 * replaced one stays readable for a time.
 */
#include <gtest/gtest.h>

#include "math/AArray.h"

namespace {

TEST(AArrayTest, CapacityFollowsTheGrowthRule) {
    struct Step {
        int resizeTo;
        int capacity;
    };
    // Grow by half again plus 4; shrink only below a quarter of the capacity.
    const Step steps[] = {{1, 5}, {5, 5}, {2, 5}, {6, 13}, {64, 100}, {25, 100}, {20, 34}, {0, 4}};
    AArray<int> array;
    // The steps share one array, so each starts from the capacity the last one left: 6 gives 6 + 3
    // + 4 = 13, 25 is not below 100 / 4 and keeps 100, but 20 is and gives 20 + 10 + 4 = 34.
    for (const Step& s : steps) {
        array.Resize(s.resizeTo);
        EXPECT_EQ(array.getCapacity(), s.capacity) << "after Resize(" << s.resizeTo << ")";
    }
}

TEST(AArrayTest, EmptyArrayStaysEmptyWithoutABuffer) {
    AArray<int> array;
    array.Resize(0);
    EXPECT_EQ(array.getCapacity(), 0);
    EXPECT_EQ(array.getCount(), 0);
}

TEST(AArrayTest, IndexingGrowsAndRaisesTheCount) {
    AArray<int> array;
    array[4] = 9;
    EXPECT_EQ(array.getCount(), 5);
    // Index 4 needs 5 elements, and 5 + 2 + 4 = 11; the places skipped read as 0.
    EXPECT_EQ(array.getCapacity(), 11);
    EXPECT_EQ(array.get(4), 9);
    EXPECT_EQ(array.get(0), 0);
    array[1] = 3;
    EXPECT_EQ(array.getCount(), 5);
}

TEST(AArrayTest, AppendKeepsEarlierElementsAcrossGrowth) {
    AArray<int> array;
    for (int i = 0; i < 200; ++i) array.add(i * 3);
    ASSERT_EQ(array.getCount(), 200);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(array.get(i), i * 3);
}

TEST(AArrayTest, ReallocationCutsTheCountAndKeepsTheFront) {
    AArray<int> array;
    for (int i = 0; i < 64; ++i) array.add(i);
    ASSERT_EQ(array.getCapacity(), 70);
    array.Resize(20);  // within bounds: nothing changes, not even the count
    EXPECT_EQ(array.getCount(), 64);
    // 10 is below 70 / 4 = 17.5, so a buffer of 10 + 5 + 4 = 19 takes over and the elements past
    // the tenth are dropped.
    array.Resize(10);
    EXPECT_EQ(array.getCapacity(), 19);
    EXPECT_EQ(array.getCount(), 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(array.get(i), i);
}

TEST(AArrayTest, RemoveKeepsTheOrderOfTheOthers) {
    AArray<int> array;
    for (int i = 0; i < 5; ++i) array.add(i);
    array.remove(1);
    // remove takes an index, not a value: the array is now 0, 2, 3, 4, so index 3 drops the 4.
    array.remove(3);
    ASSERT_EQ(array.getCount(), 3);
    EXPECT_EQ(array.get(0), 0);
    EXPECT_EQ(array.get(1), 2);
    EXPECT_EQ(array.get(2), 3);
    array.clear();
    EXPECT_EQ(array.getCount(), 0);
    // clear keeps the buffer, where Resize(0) would have cut it to 4.
    EXPECT_EQ(array.getCapacity(), 5);
}

TEST(AArrayTest, ReplacedBufferStaysReadableUntilTheNextReallocation) {
    AArray<int> array;
    for (int i = 0; i < 5; ++i) array.add(i + 10);
    ASSERT_EQ(array.getCapacity(), 5);
    const int* before = &array.get(0);

    array.add(15);  // reallocates
    ASSERT_NE(&array.get(0), before);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(before[i], i + 10);
}

TEST(AArrayTest, AppendingAnElementOfTheArrayItselfSurvivesGrowth) {
    AArray<int> array;
    for (int i = 0; i < 5; ++i) array.add(i + 1);
    // get gives a reference into the full buffer, which this same append replaces; the value 3
    // must still come through.
    array.add(array.get(2));
    EXPECT_EQ(array.get(5), 3);
}

TEST(AArrayTest, ResizeWithinBoundsKeepsTheBuffer) {
    AArray<int> array;
    array.Resize(64);
    array[0] = 1;
    const int* buffer = &array.get(0);
    array.Resize(30);
    array.Resize(100);
    EXPECT_EQ(&array.get(0), buffer);
}

TEST(AArrayTest, RemoveIfKeepsTheOrderOfWhatStays) {
    AArray<int> array;
    for (int v : {1, 2, 3, 4, 5, 6}) array.add(v);
    array.removeIf([](int v) { return v == 1 || v == 4 || v == 6; });
    ASSERT_EQ(array.getCount(), 3);
    EXPECT_EQ(array.get(0), 2);
    EXPECT_EQ(array.get(1), 3);
    EXPECT_EQ(array.get(2), 5);
    array.removeIf([](int) { return false; });
    EXPECT_EQ(array.getCount(), 3);
}

}  // namespace
