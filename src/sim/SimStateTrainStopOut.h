#pragma once
// "train_stop_out": a stopped train letting passengers off.

#include "world/SimState.h"

class SimState_TrainStopOut : public SimState {
public:
    void onInit(BaseObject* object) override;
    void onMain(BaseObject* object) override;
    void onDestroy(BaseObject* object) override;
};
