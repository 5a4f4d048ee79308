/*
 * Runs a departing train past its rail's end, then asks for its removal.
 */
#pragma once
// "train_move_out": a train leaving.

#include "world/SimState.h"

class SimState_TrainMoveOut : public SimState {
public:
    void onInit(BaseObject* object) override;
    void onMain(BaseObject* object) override;
    void onDestroy(BaseObject* object) override;
};
