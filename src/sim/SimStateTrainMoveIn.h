#pragma once
// "train_move_in": a train running in to its stop point.

#include "world/SimState.h"

class SimState_TrainMoveIn : public SimState {
public:
    void onInit(BaseObject* object) override;
    void onMain(BaseObject* object) override;
    void onDestroy(BaseObject* object) override;
};
