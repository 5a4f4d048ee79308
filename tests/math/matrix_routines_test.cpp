/*
 * Checks the 4x4 matrix helpers of CMath_ios, mainly by what they do to points. Elements 12 to 14
 * hold the translation, and a product applies its right factor first. Results on small whole
 * numbers are compared exactly, while those that pass through sines, divisions or normalising get
 * a tolerance.
 */
#include <gtest/gtest.h>

#include "math/CMath_ios.h"
#include "math/Matrix.h"
#include "support/NearVector.h"

namespace {

Matrix translation(float x, float y, float z) {
    Matrix m = MATRIX_ONE;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

Vector3 transform(const Matrix& m, const Vector3& v) {
    Vector3 out;
    CMath_ios::matrixTransform(out, m, v);
    return out;
}

void expectNearMatrix(const Matrix& actual, const Matrix& expected, float tolerance) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

TEST(MatrixRoutinesTest, IdentityAndTranslationLayout) {
    Matrix m = translation(1, 2, 3);
    // Starting from a translation shows up elements that the call fails to reset.
    CMath_ios::matrixIdentity(m);
    EXPECT_EQ(m, MATRIX_ONE);
    EXPECT_EQ(transform(translation(1, 2, 3), {1, 1, 1}), Vector3(2, 3, 4));
}

TEST(MatrixRoutinesTest, MultiplyAppliesTheRightFactorFirst) {
    Matrix scale;
    CMath_ios::matrixScale(scale, 2, 2, 2);
    const Matrix move = translation(1, 2, 3);

    Matrix moveAfterScale;
    CMath_ios::matrixMultiply(moveAfterScale, move, scale);
    // The scale turns (1, 1, 1) into (2, 2, 2), then the move adds (1, 2, 3).
    EXPECT_EQ(transform(moveAfterScale, {1, 1, 1}), Vector3(3, 4, 5));

    // The result may overwrite a factor.
    Matrix scaleAfterMove = move;
    CMath_ios::matrixMultiply(scaleAfterMove, scale, scaleAfterMove);
    // The move gives (2, 3, 4) first, and the scale then doubles it.
    EXPECT_EQ(transform(scaleAfterMove, {1, 1, 1}), Vector3(4, 6, 8));
}

TEST(MatrixRoutinesTest, RotateYWritesEveryElementAndMatchesVectorRotation) {
    Matrix m;
    // A filler of 7 exposes elements that matrixRotateY leaves unwritten.
    m.m.fill(7.0f);
    CMath_ios::matrixRotateY(m, 0.7f);
    EXPECT_EQ(m[15], 1.0f);
    EXPECT_EQ(m[12], 0.0f);
    EXPECT_EQ(m[5], 1.0f);
    const Vector3 v{0.3f, -2, 1.7f};
    Vector3 rotated;
    CMath_ios::vectorRotateY(rotated, 0.7f, v);
    EXPECT_TRUE(nearVector(transform(m, v), rotated, 1e-6f));
}

TEST(MatrixRoutinesTest, InverseUndoesTheMatrix) {
    Matrix rotate;
    Matrix scale;
    Matrix m;
    CMath_ios::matrixRotateY(rotate, 0.4f);
    CMath_ios::matrixScale(scale, 1, 3, 2);
    CMath_ios::matrixMultiply(m, rotate, scale);
    // m is now move * rotate * scale. With an uneven scale and a translation in it, a plain
    // transpose would not pass as the inverse.
    CMath_ios::matrixMultiply(m, translation(5, -1, 2), m);

    // matrixInverse works in place, so a copy is inverted and m stays available for the product.
    Matrix inverse = m;
    ASSERT_TRUE(CMath_ios::matrixInverse(inverse));
    Matrix product;
    CMath_ios::matrixMultiply(product, inverse, m);
    expectNearMatrix(product, MATRIX_ONE, 1e-5f);
}

TEST(MatrixRoutinesTest, SingularMatrixIsLeftAlone) {
    Matrix flat;
    // A y scale of 0 flattens space, which makes the determinant 0 and an inverse impossible.
    CMath_ios::matrixScale(flat, 1, 0, 1);
    const Matrix before = flat;
    EXPECT_FALSE(CMath_ios::matrixInverse(flat));
    EXPECT_EQ(flat, before);
}

TEST(MatrixRoutinesTest, ViewMatrixPutsTheEyeAtTheOriginLookingDownMinusZ) {
    Matrix view;
    const Vector3 eye{0, 0, 5};
    CMath_ios::createViewMatrix(view, eye, {0, 0, 0}, {0, 1, 0});
    EXPECT_TRUE(nearVector(transform(view, eye), {0, 0, 0}, 1e-6f));
    EXPECT_TRUE(nearVector(transform(view, {0, 0, 0}), {0, 0, -5}, 1e-6f));
    EXPECT_TRUE(nearVector(transform(view, {1, 1, 0}), {1, 1, -5}, 1e-6f));

    // A look from the side turns the world: +x ahead becomes -z.
    const Vector3 sideEye{-3, 0, 0};
    CMath_ios::createViewMatrix(view, sideEye, {0, 0, 0}, {0, 1, 0});
    // From x = -3 the point at x = 1 lies 4 ahead, hence z = -4.
    EXPECT_TRUE(nearVector(transform(view, {1, 0, 0}), {0, 0, -4}, 1e-6f));
    // This point is 3 ahead and 1 to the right, because +z is on the right when looking along +x.
    EXPECT_TRUE(nearVector(transform(view, {0, 0, 1}), {1, 0, -3}, 1e-6f));
}

TEST(MatrixRoutinesTest, OrthoMatrixMapsTheBoxToTheUnitCube) {
    Matrix ortho;
    CMath_ios::createOrthoMatrix(ortho, 0, 640, 0, 1136, -1, 1);
    EXPECT_TRUE(nearVector(transform(ortho, {0, 0, 0}), {-1, -1, 0}, 1e-6f));
    // z changes sign: with near -1 and far 1, element 10 is -2 / 2 = -1, so z = -1 maps to 1.
    EXPECT_TRUE(nearVector(transform(ortho, {640, 1136, -1}), {1, 1, 1}, 1e-6f));

    // Bottom above top turns the y axis over.
    CMath_ios::createOrthoMatrix(ortho, -1, 1, 1, -1, 0.1f, 1000);
    EXPECT_FLOAT_EQ(ortho[0], 1.0f);
    EXPECT_FLOAT_EQ(ortho[5], -1.0f);
    EXPECT_FLOAT_EQ(ortho[10], -2.0f / 999.9f);
    EXPECT_FLOAT_EQ(ortho[14], -1000.1f / 999.9f);
}

TEST(MatrixRoutinesTest, TransformIgnoresTheBottomRow) {
    Matrix m = translation(1, 0, 0);
    // If the bottom row counted, w would be 5 * 1 + 2 = 7 and could scale the result; x stays 1 +
    // 1 = 2.
    m[3] = 5;
    m[15] = 2;
    EXPECT_EQ(transform(m, {1, 1, 1}), Vector3(2, 1, 1));
}

}  // namespace
