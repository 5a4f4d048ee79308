#pragma once
// A running train's step along its rail, for the states that move it in and out.

#include "math/Vector.h"

class TrainObject;

namespace State {

// This frame's movement along the train's rail: up to 2 tiles a second, slowing to 0.5 near the
// stop point. The first time it comes within 2 tiles after running in, the arrival sound plays.
void getTrainAddVector(Vector3& out, TrainObject* train);
// True when moving the train from its position to `next` reaches or passes `point`.
bool isReach(TrainObject* train, const Vector3& next, const Vector3& point);

}  // namespace State
