/*
 * Applies the plain track calculations to a train, finding its rail by id on each call; without a
 * rail it gets no step and reaches nothing.
 */
#include "sim/TrainRun.h"

#include "platform/SoundManager.h"
#include "sim/TrackMotion.h"
#include "sim/TrainManager.h"
#include "sim/TrainObject.h"

namespace State {

void getTrainAddVector(Vector3& out, TrainObject* train) {
    out = Vector3();
    const RAIL_INFO* rail = TrainManager::getInstance()->getRailInfo(train->getRailId());
    if (!rail) return;
    const float k = getTrackAddVector(out, rail->dir, rail->stopPos, train->getPosition());
    Var& played = train->getParam(TRAIN_PARAM_SE_MOVEIN);
    // k falls below 2 once the stop point is nearer than 2 tiles; the slot stops the sound
    // repeating on the following frames.
    if (k < 2.0f && !played.getBool()) {
        played.setBool(true);
        Lib::SoundManager::getInstance()->playEffect("se_train_movein.mp3", false, 0.0f);
    }
}

bool isReach(TrainObject* train, const Vector3& next, const Vector3& point) {
    const RAIL_INFO* rail = TrainManager::getInstance()->getRailInfo(train->getRailId());
    return rail && isReachOnTrack(rail->dir, train->getPosition(), next, point);
}

}  // namespace State
