#pragma once
// The states of a passenger's road through the station, each a shared object handed the
// passenger (a CharaObject) at every call.

#include "world/SimState.h"

// Just created: steps in from a gate or spot tile, or starts walking at once.
class SimState_Init : public SimState {
public:
    void onInit(BaseObject* object) override;
    void onMain(BaseObject* object) override;
    void onDestroy(BaseObject*) override {}
};

// Follows the depth field toward its destination.
class SimState_Walk : public SimState {
public:
    void onInit(BaseObject* object) override;
    void onMain(BaseObject* object) override;
    void onDestroy(BaseObject*) override {}
};

// Crosses stairs or a slope between a foot and its landing, changing floor on the way.
class SimState_Slope : public SimState {
public:
    void onInit(BaseObject* object) override;
    void onMain(BaseObject* object) override;
    void onDestroy(BaseObject* object) override;
};

// Leaves the station through its exit's ticket gate.
class SimState_Gate : public SimState {
public:
    void onInit(BaseObject* object) override;
    void onMain(BaseObject* object) override;
    void onDestroy(BaseObject*) override {}
};

// Boards: steps from the wait spot into the stopped train, then stays hidden.
class SimState_Exit : public SimState {
public:
    void onInit(BaseObject* object) override;
    void onMain(BaseObject* object) override;
    void onDestroy(BaseObject*) override {}
};

// Takes a wait place on its platform spot, queues up, and overflows a crowded spot.
class SimState_Goal : public SimState {
public:
    void onInit(BaseObject* object) override;
    void onMain(BaseObject* object) override;
    void onDestroy(BaseObject*) override {}
};

// A quarrel (level 1) or a fall (level 2) after a head-on collision: the pair stands still under a
// caption while the tile's trouble countdown runs.
class SimState_Incident : public SimState {
public:
    explicit SimState_Incident(bool isFall) : fall(isFall) {}
    void onInit(BaseObject* object) override;
    void onMain(BaseObject*) override {}
    void onDestroy(BaseObject* object) override;

private:
    bool fall;
};

class SimState_Angry : public SimState_Incident {
public:
    SimState_Angry() : SimState_Incident(false) {}
};

class SimState_Slip : public SimState_Incident {
public:
    SimState_Slip() : SimState_Incident(true) {}
};
