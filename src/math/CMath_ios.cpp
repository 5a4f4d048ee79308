/*
 * Implements the shared math with plain float arithmetic and no state of its own; random draws
 * advance the sequence held by GameRandom. Matrices are stored column by column, so row r of
 * column c is element 4 * c + r, and the rotation, view and projection builders all follow that
 * layout. Divisors are mostly left unchecked, which makes non-zero lengths and ranges the caller's
 * duty; matrixInverse is the exception and reports a zero determinant.
 */
#include "math/CMath_ios.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "math/GameRandom.h"

namespace {

// A power of two, so that a bit mask can wrap the step number and the scale is exact as a float.
constexpr int kAngleSteps = 1 << 20;
constexpr float kAngleStepScale = 1.0f / static_cast<float>(kAngleSteps);

// The order of the arguments sets the sign: x cross y gives z, y cross x gives -z.
Vector3 cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

// The span is worked out in 64 bits because the full int range holds 2^32 values, too many for an
// int. For 3 to 7 it is 5, below gives 0 to 4, and the result is 3 to 7.
int CMath_ios::rand(int a, int b) {
    const long long span = std::llabs(static_cast<long long>(b) - a) + 1;
    return static_cast<int>(a + static_cast<long long>(GameRandom::below(static_cast<std::uint64_t>(span))));
}

// Draws a whole grid step and divides it back: 0.5 to 1.0 with 100 steps draws 50 to 100. The
// casts cut toward zero, so a bound between two grid points moves to the one nearer zero. steps
// must not be 0.
float CMath_ios::frand(float a, float b, int steps) {
    const float s = static_cast<float>(steps);
    return static_cast<float>(rand(static_cast<int>(s * a), static_cast<int>(s * b))) / s;
}

// Walks the weights, taking each from the draw until it falls below zero. With weights 2, 0, 3 a
// draw of 1 gives index 0 and a draw of 2 gives index 2; a zero weight cannot turn the draw
// negative, so it is not picked. The early returns use up no random number.
int CMath_ios::lot(const int* weights, int n) {
    if (n <= 0) return 0;
    int sum = 0;
    for (int i = 0; i < n; ++i) sum += weights[i];
    if (sum == 0) return 0;
    int r = rand(0, sum - 1);
    for (int i = 0; i < n; ++i) {
        r -= weights[i];
        if (r < 0) return i;
    }
    return -1;
}

// Counts the steps from -pi, keeps the count within one turn and converts it back. Angle 0 is step
// 2^19 and returns as 0; angle pi is step 2^20, which wraps to 0 and returns as -pi. The step
// number must fit an int, which limits the input to roughly 2000 turns either way.
float CMath_ios::loopAngleRad(float a) {
    const int k = static_cast<int>((a + PI) * static_cast<float>(kAngleSteps) / PI2);
    // The low 20 bits of the two's-complement value, so negative turns wrap as well.
    const auto wrapped = static_cast<std::uint32_t>(k) & static_cast<std::uint32_t>(kAngleSteps - 1);
    return static_cast<float>(2 * static_cast<int>(wrapped)) * PI * kAngleStepScale - PI;
}

// The half-open range counts a point once when a movement is split into frames: going 1, 2, 3
// passes 2 in the first step and not in the second. Equal ends give false.
bool CMath_ios::isCrossPoint(float p, float a, float b) {
    const float lo = a < b ? a : b;
    const float hi = a < b ? b : a;
    return lo < p && p <= hi;
}

// Both x values come first, then both y values: lerp(0, 10, 100, 200, 2.5) has t = 0.25 and gives
// 125. x0 and x1 must differ.
float CMath_ios::lerp(float x0, float x1, float y0, float y1, float x) {
    const float t = (x - x0) / (x1 - x0);
    return (1.0f - t) * y0 + t * y1;
}

float CMath_ios::vector3Length(const Vector3& v) {
    return std::sqrt(vector3LengthSq(v));
}

float CMath_ios::vector3LengthSq(const Vector3& v) {
    return vector3Dot(v, v);
}

float CMath_ios::vector3Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

void CMath_ios::vector3Normalize(Vector3& v) {
    vectorScale(v, 1.0f / vector3Length(v));
}

void CMath_ios::vectorScale(Vector3& v, float s) {
    v = v * s;
}

void CMath_ios::vectorScale(Vector3& out, const Vector3& v, float s) {
    out = v * s;
}

void CMath_ios::vectorSetLength(Vector3& v, float s) {
    vectorScale(v, s);
}

void CMath_ios::vectorLerp(Vector3& out, const Vector3& a, const Vector3& b, float t) {
    out = a * (1.0f - t) + b * t;
}

// Compares exactly, so a tiny but non-zero vector does not count as zero.
bool CMath_ios::isZeroVector(const Vector3& v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

// The result is complete before it is assigned, so out may be the same vector as in. A quarter
// turn takes (0, 0, 1) to (1, 0, 0), up to rounding.
void CMath_ios::vectorRotateY(Vector3& out, float angle, const Vector3& in) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    out = {in.x * c + in.z * s, in.y, -in.x * s + in.z * c};
}

void CMath_ios::vectorTurn(Vector3& out, Vector3 in, float angle) {
    vectorRotateY(out, angle, in);
}

void CMath_ios::matrixIdentity(Matrix& m) {
    m = Matrix::identity();
}

// The product is gathered in a local matrix because writing straight to out would spoil an operand
// that is the same object.
void CMath_ios::matrixMultiply(Matrix& out, const Matrix& a, const Matrix& b) {
    Matrix r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a[4 * k + row] * b[4 * col + k];
            r[4 * col + row] = sum;
        }
    }
    out = r;
}

// Replaces the whole of m; it does not scale what m held.
void CMath_ios::matrixScale(Matrix& m, float x, float y, float z) {
    m = Matrix::identity();
    m[0] = x;
    m[5] = y;
    m[10] = z;
}

// Uses the same sign of angle as vectorRotateY, so transforming by this matrix and rotating the
// vector directly agree.
void CMath_ios::matrixRotateY(Matrix& m, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    m = Matrix::identity();
    m[0] = c;
    m[2] = -s;
    m[8] = s;
    m[10] = c;
}

bool CMath_ios::matrixInverse(Matrix& m) {
    // Cofactor expansion: inv holds the adjugate, divided by the determinant at the end.
    Matrix inv;
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];

    // The first column of m times the first row of the adjugate gives the determinant, which
    // reuses cofactors already computed. Only an exact zero is refused; a nearly singular matrix
    // yields very large elements.
    const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    if (det == 0.0f) return false;
    const float invDet = 1.0f / det;
    for (float& e : inv.m) e *= invDet;
    m = inv;
    return true;
}

// Builds three perpendicular axes and stores them as the rows of the rotation part. eye and centre
// must differ and up must not be parallel to the line of sight, or a zero vector gets normalised.
// From eye (0, 0, 5) toward the origin, side is (1, 0, 0) and m[14] is -5, so the origin lands 5
// in front, on negative z.
void CMath_ios::createViewMatrix(Matrix& m, const Vector3& eye, const Vector3& centre, const Vector3& up) {
    Vector3 forward = centre - eye;
    vector3Normalize(forward);
    Vector3 side = cross(forward, up);
    vector3Normalize(side);
    // Already of length 1, since side and forward are perpendicular unit vectors.
    const Vector3 trueUp = cross(side, forward);

    m = Matrix::identity();
    m[0] = side.x;
    m[4] = side.y;
    m[8] = side.z;
    m[1] = trueUp.x;
    m[5] = trueUp.y;
    m[9] = trueUp.z;
    m[2] = -forward.x;
    m[6] = -forward.y;
    m[10] = -forward.z;
    m[12] = -vector3Dot(side, eye);
    m[13] = -vector3Dot(trueUp, eye);
    m[14] = vector3Dot(forward, eye);
}

// Maps each range to -1..1: with left 0 and right 960, x = 480 becomes 0. Depth is negated, so z =
// -near becomes -1 and z = -far becomes 1. The two ends of each range must differ.
void CMath_ios::createOrthoMatrix(Matrix& m, float left, float right, float bottom, float top, float near,
                                  float far) {
    m = Matrix::identity();
    m[0] = 2.0f / (right - left);
    m[5] = 2.0f / (top - bottom);
    m[10] = -2.0f / (far - near);
    m[12] = -(right + left) / (right - left);
    m[13] = -(top + bottom) / (top - bottom);
    m[14] = -(far + near) / (far - near);
}

