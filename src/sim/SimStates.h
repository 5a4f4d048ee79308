#pragma once
// The catalogue of the object state registry: every state of the passengers and the trains.

class SimStateManager;

// Registers them all under their names.
void addSimStates(SimStateManager& states);
