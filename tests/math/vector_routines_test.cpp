/*
 * Pins down the vector constants and the CMath_ios vector helpers with small inputs whose results
 * can be worked out by hand. Simple sums and products are compared exactly, and results that
 * involve a division or a sine within 1e-6.
 */
#include <gtest/gtest.h>

#include "math/CMath_ios.h"
#include "math/Vector.h"
#include "support/NearVector.h"

namespace {

TEST(VectorConstantsTest, Values) {
    EXPECT_EQ(VECTOR2_ZERO, Vector2(0, 0));
    EXPECT_EQ(VECTOR2_ONE, Vector2(1, 1));
    EXPECT_EQ(VECTOR2_AXIS_X, Vector2(1, 0));
    EXPECT_EQ(VECTOR2_AXIS_Y, Vector2(0, 1));
    EXPECT_EQ(VECTOR3_ZERO, Vector3(0, 0, 0));
    EXPECT_EQ(VECTOR3_ONE, Vector3(1, 1, 1));
    EXPECT_EQ(VECTOR3_AXIS_X, Vector3(1, 0, 0));
    EXPECT_EQ(VECTOR3_AXIS_Y, Vector3(0, 1, 0));
    EXPECT_EQ(VECTOR3_AXIS_Z, Vector3(0, 0, 1));
}

TEST(VectorRoutinesTest, LengthDotAndNormalize) {
    const Vector3 v{3, 4, 0};
    EXPECT_FLOAT_EQ(CMath_ios::vector3Length(v), 5.0f);
    EXPECT_FLOAT_EQ(CMath_ios::vector3LengthSq(v), 25.0f);
    // 3 * 1 + 4 * 2 + 0 * 3 = 11.
    EXPECT_FLOAT_EQ(CMath_ios::vector3Dot(v, Vector3(1, 2, 3)), 11.0f);

    Vector3 n{0, 3, 4};
    CMath_ios::vector3Normalize(n);
    EXPECT_TRUE(nearVector(n, {0, 0.6f, 0.8f}, 1e-6f));
}

TEST(VectorRoutinesTest, ScaleAndSetLengthMultiply) {
    Vector3 v{3, 4, 0};
    CMath_ios::vectorScale(v, 2);
    EXPECT_EQ(v, Vector3(6, 8, 0));

    Vector3 out;
    CMath_ios::vectorScale(out, v, 0.5f);
    EXPECT_EQ(out, Vector3(3, 4, 0));

    // Not a normalise-then-scale: the factor is applied as it is.
    CMath_ios::vectorSetLength(out, 2);
    // The input has length 5 and the output length 10, not 2.
    EXPECT_EQ(out, Vector3(6, 8, 0));
}

TEST(VectorRoutinesTest, LerpExtrapolates) {
    Vector3 out;
    CMath_ios::vectorLerp(out, {0, 0, 0}, {2, 4, -2}, 0.5f);
    EXPECT_EQ(out, Vector3(1, 2, -1));
    // The factor is not clamped to 1: 1.5 * (2, 4, -2) = (3, 6, -3).
    CMath_ios::vectorLerp(out, {0, 0, 0}, {2, 4, -2}, 1.5f);
    EXPECT_EQ(out, Vector3(3, 6, -3));
}

TEST(VectorRoutinesTest, IsZeroVectorIsExact) {
    EXPECT_TRUE(CMath_ios::isZeroVector({0, 0, 0}));
    // Negative zero compares equal to zero, whereas the tiny 1e-30 below is not rounded away.
    EXPECT_TRUE(CMath_ios::isZeroVector({-0.0f, 0, 0}));
    EXPECT_FALSE(CMath_ios::isZeroVector({0, 1e-30f, 0}));
}

TEST(VectorRoutinesTest, RotateYAndTurnAgree) {
    struct Case {
        Vector3 in;
        float angle;
        Vector3 expected;
    };
    // Quarter, half and three-quarter turns in radians. A positive angle takes +x to -z and +z to
    // +x, and y stays as it is.
    const Case cases[] = {
        {{1, 0, 0}, 1.5707964f, {0, 0, -1}},
        {{0, 0, 1}, 1.5707964f, {1, 0, 0}},
        {{1, 2, 0}, 3.1415927f, {-1, 2, 0}},
        {{0, 0, -1}, 4.712389f, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        Vector3 rotated;
        Vector3 turned;
        CMath_ios::vectorRotateY(rotated, c.angle, c.in);
        CMath_ios::vectorTurn(turned, c.in, c.angle);
        EXPECT_TRUE(nearVector(rotated, c.expected, 1e-6f));
        // The two functions take angle and vector in opposite order, but must give equal
        // components without any tolerance.
        EXPECT_EQ(rotated, turned);
    }
}

}  // namespace
