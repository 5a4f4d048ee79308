#pragma once
// Game-wide values shared by the game scene, its states and the passenger and train states while
// a station is played: 25 tagged slots addressed by number.

#include "core/Singleton.h"
#include "core/Var.h"

enum GlobalParamSlot {
    GLOBAL_PARAM_FLOOR_LOCK = 4,      // int: 1 keeps the shown floor from changing
    GLOBAL_PARAM_DEMO = 5,            // int: non-zero while the title demo runs
    GLOBAL_PARAM_STAGE = 6,           // int: the stage id being played
    GLOBAL_PARAM_OVERFLOW_CHARA = 7,  // pointer: the passenger whose arrival overflowed a spot
    GLOBAL_PARAM_STAGE_END = 8,       // bool: the game is to end
    GLOBAL_PARAM_TRAIN_LEFT = 9,      // int: trains still to arrive
    GLOBAL_PARAM_RUSH_COUNT = 10,     // int: departures left before the next rush
    GLOBAL_PARAM_SPAWN_TIMER = 11,    // float: seconds until the next extra group of passengers
    GLOBAL_PARAM_TRAIN_COUNT = 17,    // int: trains that have departed
    GLOBAL_PARAM_PEOPLE = 19,         // int: passengers carried, the score
    GLOBAL_PARAM_NUM = 25,
};

class GlobalParam : public Singleton<GlobalParam> {
public:
    bool init() { return true; }

    Var& operator[](int slot) { return slots[slot]; }
    Var slots[GLOBAL_PARAM_NUM];
};
