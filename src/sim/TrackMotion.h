#pragma once
// A train's motion along its track, on plain values so that the train states can call it with
// their rail's direction and stop point.

#include "math/Vector.h"

namespace State {

// This frame's movement of a train at `position` running in `railDir` toward or away from
// `stopPoint`: up to 2 tiles a second far from the stop point, slowing to 0.5 near it. The result
// is the speed factor k (0.5 to 2); k < 2 is where the arrival sound starts.
float getTrackAddVector(Vector3& out, int railDir, const Vector3& stopPoint, const Vector3& position);
// True when moving from `from` to `next` along the rail reaches or passes `point`.
bool isReachOnTrack(int railDir, const Vector3& from, const Vector3& next, const Vector3& point);

}  // namespace State
