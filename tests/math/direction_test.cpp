/*
 * Checks the conversions between direction codes, angles and vectors. Codes 0 to 3 run -Z, +X, +Z,
 * -X, and 4 stands for no direction, so a turn to the right adds one and a turn to the left takes
 * one away, modulo four. Ground vectors hold X and Z in their x and y. Angles and vectors must
 * lead back to the code they came from.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "math/Direction.h"
#include "support/NearVector.h"

namespace {

TEST(DirectionTest, VectorToCode) {
    struct Case {
        Vector3 v;
        int code;
    };
    // The larger ground component decides: (3, 0, -2) gives 1. The diagonal (-1, 0, -1) lies
    // between codes 3 and 0 and takes 0.
    const Case cases[] = {
        {{0, 0, -1}, 0},
        {{1, 0, 0}, 1},
        {{0, 0, 1}, 2},
        {{-1, 0, 0}, 3},
        {{0.1f, 0, 0}, 1},
        {{0, 0, 0}, 4},
        {{0, 1, 0}, 4},
        {{1, 2, 0}, 4},     // too steep
        {{1, 0.5f, 0}, 1},  // a gentle slope
        // Exact diagonals go to the lower of their two codes.
        {{1, 0, -1}, 0},
        {{1, 0, 1}, 1},
        {{-1, 0, 1}, 2},
        {{-1, 0, -1}, 0},
        {{3, 0, -2}, 1},
        {{-0.2f, 0, 5}, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(State::vector2SimDir(c.v), c.code) << c.v.x << ", " << c.v.y << ", " << c.v.z;
    }
}

TEST(DirectionTest, GroundVectorToCodeReadsYAsZ) {
    EXPECT_EQ(State::vector2SimDir(Vector2(1, -1)), 0);
    EXPECT_EQ(State::vector2SimDir(Vector2(0, 2)), 2);
    EXPECT_EQ(State::vector2SimDir(Vector2(0, 0)), 4);
}

TEST(DirectionTest, TurningCodes) {
    struct Case {
        int d, rev, left, right;
    };
    const Case cases[] = {{0, 2, 3, 1}, {1, 3, 0, 2}, {2, 0, 1, 3}, {3, 1, 2, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(State::getDirRev(c.d), c.rev);
        EXPECT_EQ(State::getRevDirIndex(c.d), c.rev);
        EXPECT_EQ(State::getDirLeft(c.d), c.left);
        EXPECT_EQ(State::getDirRight(c.d), c.right);
    }
    // No direction has no reverse, so 4 stays 4, where adding two modulo four would give 2.
    EXPECT_EQ(State::getDirRev(4), 4);
}

TEST(DirectionTest, AngleToCodeComparesWrappedAngles) {
    struct Case {
        float angle;
        int code;
    };
    // 4.712389 is 3 pi / 2 and wraps to -pi / 2, the angle of code 1. An angle between the four
    // directions is not rounded to the nearest one: 0.5 gives 4.
    const Case cases[] = {
        {0.0f, 0},        {4.712389f, 1},  {-1.5707964f, 1}, {3.1415927f, 2},
        {-3.1415927f, 2}, {1.5707964f, 3}, {6.2831855f, 0},  {0.5f, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(State::getRot2SimDir(c.angle), c.code) << c.angle;
}

TEST(DirectionTest, AnglesAndVectorsAgree) {
    // The vector of angle t is (-sin t, -cos t).
    for (int d = 0; d < 4; ++d) {
        const float t = State::getDir(d);
        const Vector2 v = State::getDirVector(d);
        EXPECT_TRUE(nearVector(v, Vector2(-std::sin(t), -std::cos(t)), 1e-6f)) << d;
        EXPECT_EQ(State::getRot2SimDir(t), d);
        EXPECT_EQ(State::vector2SimDir(v), d);
    }
}

TEST(DirectionTest, CodeToVectors) {
    struct Case {
        int d, x, z;
    };
    const Case cases[] = {{0, 0, -1}, {1, 1, 0}, {2, 0, 1}, {3, -1, 0}, {4, 0, 0}};
    for (const Case& c : cases) {
        const auto x = static_cast<float>(c.x);
        const auto z = static_cast<float>(c.z);
        EXPECT_EQ(State::getDirX(c.d), c.x);
        EXPECT_EQ(State::getDirZ(c.d), c.z);
        EXPECT_EQ(State::getDirVector(c.d), Vector2(x, z));
        EXPECT_EQ(State::simDir2Vector(c.d), Vector3(x, 0, z));
        // Starting from 9 shows that both parts are written, also for code 4, which must give
        // zeros.
        Vector2 out{9, 9};
        State::simDir2Dir(out, c.d);
        EXPECT_EQ(out, Vector2(x, z));
    }
}

TEST(DirectionTest, SlantVectorIsTheSumOfTwoDirections) {
    EXPECT_EQ(State::getDirSlantVector(0, 1), Vector2(1, -1));
    EXPECT_EQ(State::getDirSlantVector(2, 3), Vector2(-1, 1));
    // Code 4 adds a zero vector, which leaves the other direction as it is.
    EXPECT_EQ(State::getDirSlantVector(1, 4), Vector2(1, 0));
}

}  // namespace
