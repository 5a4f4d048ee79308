/*
 * Checks the scalar helpers of CMath_ios: wrapping an angle into one turn, testing whether a point
 * lies in a span, and straight-line interpolation. Wrapped angles are compared exactly, because
 * loopAngleRad snaps them to a grid and so gives one and the same float for angles whole turns
 * apart.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "math/CMath_ios.h"

namespace {

constexpr float kPi = CMath_ios::PI;

TEST(LoopAngleRadTest, WholeTurnsApartWrapToTheSameFloat) {
    struct Case {
        float a, b;
    };
    const Case cases[] = {
        {4.712389f, -1.5707964f},  // 3 pi / 2 and -pi / 2
        {kPi, -kPi},
        {0.0f, CMath_ios::PI2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CMath_ios::loopAngleRad(c.a), CMath_ios::loopAngleRad(c.b)) << c.a << " vs " << c.b;
    }
}

TEST(LoopAngleRadTest, KnownValues) {
    EXPECT_EQ(CMath_ios::loopAngleRad(kPi), -kPi);
    EXPECT_EQ(CMath_ios::loopAngleRad(0.0f), 0.0f);
    EXPECT_EQ(CMath_ios::loopAngleRad(-kPi), -kPi);
}

TEST(LoopAngleRadTest, ResultsLieOnTheGridInsideHalfOpenRange) {
    // The grid divides a turn into 2^20 steps of about 6e-6 rad, counted from -pi.
    constexpr double kStep = 2.0 * 3.14159265358979 / 1048576.0;
    for (float a = -40.0f; a < 40.0f; a += 0.37f) {
        const float r = CMath_ios::loopAngleRad(a);
        ASSERT_GE(r, -kPi) << a;
        ASSERT_LT(r, kPi) << a;
        const double steps = (static_cast<double>(r) + kPi) / kStep;
        ASSERT_NEAR(steps, std::round(steps), 0.1) << a;  // the float result is rounded
        // Wrapping keeps the direction: the angle and its wrap differ by whole turns.
        ASSERT_NEAR(std::sin(r), std::sin(a), 1e-4) << a;
        ASSERT_NEAR(std::cos(r), std::cos(a), 1e-4) << a;
    }
}

TEST(IsCrossPointTest, HalfOpenSpanInEitherOrder) {
    struct Case {
        float p, a, b;
        bool crossed;
    };
    // The lower end is left out and the upper one counts, whichever is given first. A move 0..1..2
    // thus meets the point 1 in its first part only, and a span of no length holds nothing.
    const Case cases[] = {
        {2, 1, 2, true},    {1, 1, 2, false}, {2, 2, 1, true},     {1, 2, 1, false},
        {1.5f, 1, 2, true}, {3, 1, 2, false}, {0.5f, 1, 2, false}, {1, 1, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CMath_ios::isCrossPoint(c.p, c.a, c.b), c.crossed) << c.p << " in " << c.a << ".." << c.b;
    }
}

TEST(LerpTest, StraightLineWithoutClamping) {
    struct Case {
        float x0, x1, y0, y1, x, expected;
    };
    // Values outside x0..x1 carry on along the line: x = 15 on 0..10 gives 150 on 0..100.
    const Case cases[] = {
        {0, 10, 0, 100, 5, 50}, {0, 10, 0, 100, 15, 150}, {0, 10, 0, 100, -5, -50},
        {2, 4, 10, 0, 3, 5},    {0, 1, 7, 7, 0.3f, 7},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CMath_ios::lerp(c.x0, c.x1, c.y0, c.y1, c.x), c.expected);
    }
}

}  // namespace
