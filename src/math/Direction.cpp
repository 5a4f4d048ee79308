/*
 * Converts between direction codes, ground vectors and angles. Turns are arithmetic modulo 4 on
 * the code, vectors come from the step table in the header, and angles from the table below, which
 * must stay in code order.
 */
#include "math/Direction.h"

#include "math/CMath_ios.h"

namespace State {

namespace {

constexpr float kDirAngles[SIM_DIR_NUM] = {0.0f, 4.712389f, 3.1415927f, 1.5707964f};
// cos 45 degrees: how close to a direction a vector must point to count as it.
constexpr float kDirThreshold = 0.70710677f;

}  // namespace

int vector2SimDir(const Vector3& v) {
    if (CMath_ios::isZeroVector(v)) return SIM_DIR_NUM;
    Vector3 n = v;
    CMath_ios::vector3Normalize(n);
    // Dropped after normalising, so a steep vector keeps too short a ground part to match: (1, 2,
    // 0) leaves about 0.45, below the threshold.
    n.y = 0.0f;
    for (int d = 0; d < SIM_DIR_NUM; ++d) {
        if (CMath_ios::vector3Dot(simDir2Vector(d), n) >= kDirThreshold) return d;
    }
    return SIM_DIR_NUM;
}

int vector2SimDir(const Vector2& v) {
    return vector2SimDir(Vector3(v.x, 0.0f, v.y));
}

int getDirRev(int d) {
    return d == SIM_DIR_NUM ? SIM_DIR_NUM : getRevDirIndex(d);
}

// Expects 0 to 3: code 4 would come out as 2, which is why getDirRev handles it first.
int getRevDirIndex(int d) {
    return (d + 2) % SIM_DIR_NUM;
}

// Adding 3 is one step back without going negative: 0 becomes 3.
int getDirLeft(int d) {
    return (d + 3) % SIM_DIR_NUM;
}

int getDirRight(int d) {
    return (d + 1) % SIM_DIR_NUM;
}

float getDir(int d) {
    return detail::isDir(d) ? kDirAngles[d] : 0.0f;
}

int getRot2SimDir(float t) {
    // Both angles go through the same wrapping grid, which is what makes the exact comparison
    // below usable.
    const float wrapped = CMath_ios::loopAngleRad(t);
    for (int d = 0; d < SIM_DIR_NUM; ++d) {
        if (CMath_ios::loopAngleRad(kDirAngles[d]) == wrapped) return d;
    }
    return SIM_DIR_NUM;
}

Vector2 getDirVector(int d) {
    return {static_cast<float>(getDirX(d)), static_cast<float>(getDirZ(d))};
}

void simDir2Dir(Vector2& out, int d) {
    out = getDirVector(d);
}

Vector2 getDirSlantVector(int d1, int d2) {
    return getDirVector(d1) + getDirVector(d2);
}

}  // namespace State
