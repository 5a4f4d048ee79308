#include "sim/SimStateTrainStopOut.h"

void SimState_TrainStopOut::onInit(BaseObject*) {}

void SimState_TrainStopOut::onMain(BaseObject*) {}

void SimState_TrainStopOut::onDestroy(BaseObject*) {}
