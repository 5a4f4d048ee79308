/*
 * Places a train at its rail's start and moves it one step a frame until a step reaches the stop
 * point, where "train_stop_out" takes over.
 */
#include "sim/SimStateTrainMoveIn.h"

#include "sim/StateMove.h"
#include "sim/TrainRun.h"
#include "sim/TrainStateSupport.h"

using namespace TrainStates;

void SimState_TrainMoveIn::onInit(BaseObject* object) {
    TrainObject* t = train(object);
    if (const RAIL_INFO* rail = railOf(t)) t->setPosition(rail->startPos);
    // Counted down on arrival, not departure; SimState_TrainMoveOut ends the stage only once this
    // is below 1.
    Var& left = global(GLOBAL_PARAM_TRAIN_LEFT);
    left.setInt(left.getInt() - 1);
    playEffect("se_trainin5.mp3");
    t->getParam(TRAIN_PARAM_SE_MOVEIN).setBool(false);
}

void SimState_TrainMoveIn::onMain(BaseObject* object) {
    TrainObject* t = train(object);
    const RAIL_INFO* rail = railOf(t);
    if (!rail) return;
    Vector3 step;
    State::getTrainAddVector(step, t);
    const Vector3 next = t->getPosition() + step;
    if (State::isReach(t, next, rail->stopPos)) State::changeState(t, "train_stop_out");
    // Either way the train takes the step, so it stops a fraction past the stop point.
    t->setPosition(next);
}

void SimState_TrainMoveIn::onDestroy(BaseObject*) {}
