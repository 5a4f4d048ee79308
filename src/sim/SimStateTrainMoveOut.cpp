#include "sim/SimStateTrainMoveOut.h"

void SimState_TrainMoveOut::onInit(BaseObject*) {}

void SimState_TrainMoveOut::onMain(BaseObject*) {}

void SimState_TrainMoveOut::onDestroy(BaseObject*) {}
