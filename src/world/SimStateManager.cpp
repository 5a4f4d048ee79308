/*
 * Keeps states in a map that owns them: init lets the catalogue set beforehand fill it through
 * addState, and the destructor deletes what is left.
 */
#include "world/SimStateManager.h"

#include "world/SimState.h"

void SimStateManager::setCatalogue(Catalogue catalogue) { s_catalogue = catalogue; }

SimStateManager::~SimStateManager() {
    for (auto& entry : states) delete entry.second;
}

bool SimStateManager::init() {
    if (s_catalogue) s_catalogue(*this);
    return true;
}

void SimStateManager::addState(const std::string& name, SimState* state) {
    // try_emplace leaves an existing entry untouched, so the earlier state can be deleted before
    // its pointer is replaced.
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
