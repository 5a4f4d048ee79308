#pragma once
// The game's math routines: random numbers and weighted lots, angle wrapping, scalar helpers,
// vector and matrix operations. A stateless collection of static functions.
//
// Random numbers come from the game's one seeded generator (GameRandom).

#include "math/Matrix.h"
#include "math/Vector.h"

class CMath_ios {
  public:
    CMath_ios() = delete;

    static constexpr float PI = 3.1415927f;
    static constexpr float PI2 = 6.2831855f;

    // Random numbers.
    // An int from a to b, both included (callers pass a <= b).
    static int rand(int a, int b);
    // A float from a to b on a grid of 1 / steps.
    static float frand(float a, float b, int steps);
    // An index 0..n-1 drawn with probability proportional to its weight; 0 for no weight at all,
    // -1 only when negative weights leave the draw unspent.
    static int lot(const int* weights, int n);

    // Angles and scalars.
    // Wraps an angle into [-pi, pi) on a grid of 2 pi / 2^20, so angles a whole turn apart become
    // the same float and can be compared exactly.
    static float loopAngleRad(float a);
    // True when min(a, b) < p <= max(a, b): a value moving from a to b has passed p.
    static bool isCrossPoint(float p, float a, float b);
    // The line through (x0, y0) and (x1, y1) at x, extrapolating outside [x0, x1].
    static float lerp(float x0, float x1, float y0, float y1, float x);

    // Vectors; results go into the first argument.
    static float vector3Length(const Vector3& v);
    static float vector3LengthSq(const Vector3& v);
    static float vector3Dot(const Vector3& a, const Vector3& b);
    // Scales v to length 1; v must not be the zero vector.
    static void vector3Normalize(Vector3& v);
    static void vectorScale(Vector3& v, float s);
    static void vectorScale(Vector3& out, const Vector3& v, float s);
    // Multiplies v by s; callers pass a factor already divided by v's length.
    static void vectorSetLength(Vector3& v, float s);
    static void vectorLerp(Vector3& out, const Vector3& a, const Vector3& b, float t);
    static bool isZeroVector(const Vector3& v);
    // Rotation about the y axis: (x, y, z) -> (x cos a + z sin a, y, -x sin a + z cos a).
    static void vectorRotateY(Vector3& out, float angle, const Vector3& in);
    static void vectorTurn(Vector3& out, Vector3 in, float angle);

    // Matrices (column-major, column vectors).
    static void matrixIdentity(Matrix& m);
    // out = a * b: b is applied first. out may be a or b.
    static void matrixMultiply(Matrix& out, const Matrix& a, const Matrix& b);
    static void matrixScale(Matrix& m, float x, float y, float z);
    static void matrixRotateY(Matrix& m, float angle);
    // Inverts m in place; a singular m is left unchanged and gives false.
    static bool matrixInverse(Matrix& m);
    // The view matrix of gluLookAt.
    static void createViewMatrix(Matrix& m, const Vector3& eye, const Vector3& centre, const Vector3& up);
    // The projection of glOrtho.
    static void createOrthoMatrix(Matrix& m, float left, float right, float bottom, float top, float near,
                                  float far);
    // out = m * (v, 1), without a division by w. Inline: every passenger and train is projected
    // through it every frame.
    static void matrixTransform(Vector3& out, const Matrix& m, const Vector3& v) {
        out = {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12], m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
               m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]};
    }
};
