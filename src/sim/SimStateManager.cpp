/*
 * Keeps one shared object for each state name, made in init and deleted with the registry. Lookups
 * hand out the bare pointer, which stays valid only until the registry goes or its name is
 * registered again.
 */
#include "sim/SimStateManager.h"

#include "sim/PassengerStates.h"
#include "sim/SimState.h"
#include "sim/SimStateTrainMoveIn.h"
#include "sim/SimStateTrainMoveOut.h"
#include "sim/SimStateTrainStopIn.h"
#include "sim/SimStateTrainStopOut.h"

SimStateManager::~SimStateManager() {
    for (auto& entry : states) delete entry.second;
}

bool SimStateManager::init() {
    addState("none", new SimState_None());
    addState("init", new SimState_Init());
    addState("idle", new SimState_Idle());
    addState("stand", new SimState_Stand());
    addState("walk", new SimState_Walk());
    addState("slope", new SimState_Slope());
    addState("goal", new SimState_Goal());
    addState("exit", new SimState_Exit());
    addState("gate", new SimState_Gate());
    addState("train_move_in", new SimState_TrainMoveIn());
    addState("train_stop_out", new SimState_TrainStopOut());
    addState("train_stop_in", new SimState_TrainStopIn());
    addState("train_move_out", new SimState_TrainMoveOut());
    addState("angry", new SimState_Angry());
    addState("slip", new SimState_Slip());
    return true;
}

// Takes ownership, so pass a new object each time: one registered twice would be deleted twice or
// deleted while still in use.
void SimStateManager::addState(const std::string& name, SimState* state) {
    auto [it, inserted] = states.try_emplace(name, state);
    // try_emplace leaves an existing entry untouched, so the earlier state is deleted here before
    // its pointer is replaced.
    if (!inserted) {
        delete it->second;
        it->second = state;
    }
    state->name = name;
}

SimState* SimStateManager::getState(const std::string& name) const {
    // find adds no entry for an unknown name, as operator[] would.
    auto it = states.find(name);
    return it == states.end() ? nullptr : it->second;
}
