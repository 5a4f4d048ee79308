#pragma once
// The registry of the passengers' and trains' states, by name; it owns them.

#include <map>
#include <string>

#include "lib/Singleton.h"

class SimState;

class SimStateManager : public Singleton<SimStateManager> {
public:
    ~SimStateManager();
    // Creates and registers every state.
    bool init();
    // Registers a state under a name (replacing an earlier one) and names it.
    void addState(const std::string& name, SimState* state);
    // The state registered under exactly that name, or null.
    SimState* getState(const std::string& name) const;

private:
    std::map<std::string, SimState*> states;  // owned
};
