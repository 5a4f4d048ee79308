/*
 * Checks the random helpers of CMath_ios by drawing many samples after setting a fixed seed.
 * Integer and float ranges include both of their bounds, floats fall on a grid of even steps, and
 * lot() picks an index in proportion to its weight. The sample counts are large enough that a
 * value never seen points to a fault rather than to bad luck.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

#include "math/CMath_ios.h"
#include "math/GameRandom.h"

namespace {

class RandomTest : public ::testing::Test {
  protected:
    void SetUp() override { GameRandom::seed(12345); }
};

TEST_F(RandomTest, RandCoversBothBoundsAndNothingElse) {
    // Both bounds count, so 0 to 100 needs 101 slots; 20000 draws give each about 198 hits.
    std::vector<int> seen(101, 0);
    for (int i = 0; i < 20000; ++i) {
        const int r = CMath_ios::rand(0, 100);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 100);
        ++seen[static_cast<size_t>(r)];
    }
    for (int v = 0; v <= 100; ++v) EXPECT_GT(seen[static_cast<size_t>(v)], 0) << v;
}

TEST_F(RandomTest, RandWithEqualBoundsGivesTheBound) {
    for (int i = 0; i < 100; ++i) EXPECT_EQ(CMath_ios::rand(5, 5), 5);
}

TEST_F(RandomTest, RandAcrossZero) {
    std::map<int, int> seen;
    for (int i = 0; i < 2000; ++i) ++seen[CMath_ios::rand(-3, 3)];
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen.begin()->first, -3);
    EXPECT_EQ(seen.rbegin()->first, 3);
}

TEST_F(RandomTest, FrandStaysOnItsGridAndReachesBothEnds) {
    std::map<int, int> seen;
    for (int i = 0; i < 40000; ++i) {
        const float f = CMath_ios::frand(-0.4f, 0.4f, 1000);
        ASSERT_GE(f, -0.4f);
        ASSERT_LE(f, 0.4f);
        // The third argument of 1000 sets steps of 1/1000, so scaling by 1000 must give nearly
        // whole numbers.
        const float steps = f * 1000.0f;
        ASSERT_NEAR(steps, std::round(steps), 1e-3f) << f;
        ++seen[static_cast<int>(std::lround(steps))];
    }
    // Steps -400 to 400 with zero make 801.
    EXPECT_EQ(seen.size(), 801u);
    EXPECT_EQ(seen.begin()->first, -400);
    EXPECT_EQ(seen.rbegin()->first, 400);
}

TEST_F(RandomTest, FrandOfCallersRanges) {
    struct Case {
        float a, b;
    };
    for (const Case c : {Case{0.05f, 0.25f}, Case{5.0f, 20.0f}, Case{0.0f, 3.0f}}) {
        for (int i = 0; i < 1000; ++i) {
            const float f = CMath_ios::frand(c.a, c.b, 1000);
            ASSERT_GE(f, c.a);
            ASSERT_LE(f, c.b);
        }
    }
}

TEST_F(RandomTest, LotFollowsTheWeights) {
    // The weights add up to 4, so index 1 should win about 30000 draws and index 3 about 10000,
    // while a weight of 0 must never win.
    const int weights[] = {0, 3, 0, 1};
    int counts[4] = {};
    for (int i = 0; i < 40000; ++i) {
        const int r = CMath_ios::lot(weights, 4);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 4);
        ++counts[r];
    }
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[2], 0);
    ASSERT_GT(counts[3], 0);
    const double ratio = static_cast<double>(counts[1]) / counts[3];
    EXPECT_NEAR(ratio, 3.0, 0.25);
}

TEST_F(RandomTest, LotWithoutUsableWeights) {
    const int zeros[] = {0, 0};
    const int negative[] = {-1};
    // A total of 0 falls back to index 0, as does a count of 0 or less, even with a null pointer.
    EXPECT_EQ(CMath_ios::lot(zeros, 2), 0);
    EXPECT_EQ(CMath_ios::lot(zeros, 0), 0);
    EXPECT_EQ(CMath_ios::lot(nullptr, -1), 0);
    // A negative total can never be spent: no entry wins.
    EXPECT_EQ(CMath_ios::lot(negative, 1), -1);
}

}  // namespace
