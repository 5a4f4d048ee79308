#include "sim/SimStateTrainMoveIn.h"

void SimState_TrainMoveIn::onInit(BaseObject*) {}

void SimState_TrainMoveIn::onMain(BaseObject*) {}

void SimState_TrainMoveIn::onDestroy(BaseObject*) {}
