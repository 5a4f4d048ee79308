#pragma once
// The registry of the objects' states, by name; it owns them. Which states there are is not the
// world's business: the program names a catalogue once at start, and every new registry (one per
// played station) begins with the catalogue's states.

#include <map>
#include <string>

#include "core/Singleton.h"

class SimState;

class SimStateManager : public Singleton<SimStateManager> {
public:
    using Catalogue = void (*)(SimStateManager& states);
    // The states every registry created from now on starts with.
    static void setCatalogue(Catalogue catalogue);

    ~SimStateManager();
    // Registers the catalogue's states.
    bool init();
    // Registers a state under a name (replacing an earlier one) and names it.
    void addState(const std::string& name, SimState* state);
    // The state registered under exactly that name, or null.
    SimState* getState(const std::string& name) const;

private:
    static inline Catalogue s_catalogue = nullptr;
    std::map<std::string, SimState*> states;  // owned
};
