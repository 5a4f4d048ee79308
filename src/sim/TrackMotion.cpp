/*
 * Computes a frame's step and a pass test from a rail direction and plain positions, keeping no
 * state.
 */
#include "sim/TrackMotion.h"

#include <algorithm>

#include "math/CMath_ios.h"
#include "math/Direction.h"
#include "platform/Device.h"

namespace State {

float getTrackAddVector(Vector3& out, int railDir, const Vector3& stopPoint, const Vector3& position) {
    // The lower bound keeps a train moving even at the stop point: 1.2 tiles away gives k = 1.2, 0
    // tiles gives 0.5.
    const float k = std::clamp(CMath_ios::vector3Length(stopPoint - position), 0.5f, 2.0f);
    out = simDir2Vector(railDir) * (k * Lib::Device::getInstance()->getDeltaTime());
    return k;
}

bool isReachOnTrack(int railDir, const Vector3& from, const Vector3& next, const Vector3& point) {
    if (railDir == SIM_DIR_RIGHT || railDir == SIM_DIR_LEFT) return CMath_ios::isCrossPoint(point.x, from.x, next.x);
    return CMath_ios::isCrossPoint(point.z, from.z, next.z);
}

}  // namespace State
