#pragma once
// "train_stop_in": a stopped train taking passengers on.

#include "world/SimState.h"

class SimState_TrainStopIn : public SimState {
public:
    void onInit(BaseObject* object) override;
    void onMain(BaseObject* object) override;
    void onDestroy(BaseObject* object) override;
};
