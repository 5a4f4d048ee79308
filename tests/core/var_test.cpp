/*
 * Checks a tagged value that holds an int, float, bool or pointer in one small object. Each test
 * writes through a setter and reads the result back, mostly with the type tag, since a setter must
 * replace tag and value together. Later tests turn to extreme bit patterns, remains of earlier
 * values, copies and pointers to const.
 */
#include <gtest/gtest.h>

#include "core/Var.h"

#include <cstdint>
#include <limits>

namespace {

TEST(VarTest, FreshVarIsIntZero) {
    const Var v;
    EXPECT_EQ(v.getType(), Var::TYPE_INT);
    EXPECT_EQ(v.getInt(), 0);
    EXPECT_EQ(v.getPointer<int>(), nullptr);
}

TEST(VarTest, WritersSetTheTagWithTheValue) {
    int target = 0;
    Var v;
    v.setFloat(2.5f);
    EXPECT_EQ(v.getType(), Var::TYPE_FLOAT);
    EXPECT_EQ(v.getFloat(), 2.5f);

    v.setBool(true);
    EXPECT_EQ(v.getType(), Var::TYPE_BOOL);
    EXPECT_TRUE(v.getBool());

    v.setInt(-7);
    EXPECT_EQ(v.getType(), Var::TYPE_INT);
    EXPECT_EQ(v.getInt(), -7);

    v.setPointer(&target);
    EXPECT_EQ(v.getType(), Var::TYPE_POINTER);
    EXPECT_EQ(v.getPointer<int>(), &target);

    v.setPointer<int>(nullptr);
    EXPECT_EQ(v.getPointer<int>(), nullptr);
}

// The tag shares the 8 bytes with the value: neither may spill into the other, whatever the bits.
TEST(VarTest, TagAndValueKeepApartAtTheirExtremes) {
    Var v;
    for (const int i : {std::numeric_limits<int>::min(), -1, 0, std::numeric_limits<int>::max()}) {
        v.setInt(i);
        EXPECT_EQ(v.getType(), Var::TYPE_INT);
        EXPECT_EQ(v.getInt(), i);
    }
    using Limits = std::numeric_limits<float>;
    for (const float f : {-0.0f, -Limits::max(), Limits::infinity()}) {
        v.setFloat(f);
        EXPECT_EQ(v.getType(), Var::TYPE_FLOAT);
        // Bits are compared because -0.0f == 0.0f: a lost sign would pass a plain comparison.
        EXPECT_EQ(engine::floatBits(v.getFloat()), engine::floatBits(f));
    }
    // Compared but not dereferenced; on a 64-bit platform bits 4 to 46 are set, so a tag kept
    // there would damage it.
    const auto highest = reinterpret_cast<int*>(std::uintptr_t{0x7FFF'FFFF'FFF0} & UINTPTR_MAX);
    v.setPointer(highest);
    EXPECT_EQ(v.getType(), Var::TYPE_POINTER);
    EXPECT_EQ(v.getPointer<int>(), highest);
    v.setBool(true);
    EXPECT_EQ(v.getType(), Var::TYPE_BOOL);
    EXPECT_TRUE(v.getBool());
}

TEST(VarTest, ANewValueLeavesNothingOfTheOld) {
    Var v;
    v.setInt(0x100);
    v.setBool(false);
    EXPECT_FALSE(v.getBool());
    v.setInt(-1);
    v.setBool(false);
    // Clearing just the lowest byte of -1 would leave 0xFFFFFF00, which reads as -256, so setBool
    // has to clear the whole int.
    EXPECT_EQ(v.getInt(), 0);
}

TEST(VarTest, CopiesKeepTagAndValue) {
    Var a;
    a.setFloat(-0.25f);
    Var b;
    b = a;
    const Var c(a);
    EXPECT_EQ(b.getType(), Var::TYPE_FLOAT);
    EXPECT_EQ(b.getFloat(), -0.25f);
    EXPECT_EQ(c.getFloat(), -0.25f);
}

TEST(VarTest, ConstPointers) {
    const int value = 4;
    Var v;
    v.setPointer(&value);
    EXPECT_EQ(*v.getPointer<const int>(), 4);
}

}  // namespace
