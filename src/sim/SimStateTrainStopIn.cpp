#include "sim/SimStateTrainStopIn.h"

void SimState_TrainStopIn::onInit(BaseObject*) {}

void SimState_TrainStopIn::onMain(BaseObject*) {}

void SimState_TrainStopIn::onDestroy(BaseObject*) {}
