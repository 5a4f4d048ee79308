#include "sim/SimStateManager.h"

#include "sim/SimState.h"

SimStateManager::~SimStateManager() {
    for (auto& entry : states) delete entry.second;
}

bool SimStateManager::init() {
    addState("none", new SimState_None());
    addState("idle", new SimState_Idle());
    addState("stand", new SimState_Stand());
    return true;
}

void SimStateManager::addState(const std::string& name, SimState* state) {
    auto [it, inserted] = states.try_emplace(name, state);
    if (!inserted) {
        delete it->second;
        it->second = state;
    }
    state->name = name;
}

SimState* SimStateManager::getState(const std::string& name) const {
    auto it = states.find(name);
    return it == states.end() ? nullptr : it->second;
}
