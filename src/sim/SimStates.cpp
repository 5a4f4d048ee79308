/*
 * Fills the registry that maps state names to state objects, for passengers and trains alike.
 * States hand over to each other by these strings, as when SimState_TrainMoveIn asks for
 * "train_stop_out", so renaming one here means changing its requests and name comparisons too.
 */
#include "sim/SimStates.h"

#include "sim/PassengerStates.h"
#include "sim/SimStateTrainMoveIn.h"
#include "sim/SimStateTrainMoveOut.h"
#include "sim/SimStateTrainStopIn.h"
#include "sim/SimStateTrainStopOut.h"
#include "world/SimState.h"
#include "world/SimStateManager.h"

namespace {
// A passenger that has finished.
class SimState_None : public SimState_Nothing {};
class SimState_Idle : public SimState_Nothing {};
class SimState_Stand : public SimState_Nothing {};
}  // namespace

// One object is created per name. The train states have no fields of their own: phase, timer and
// wave lie in the train's params.
void addSimStates(SimStateManager& states) {
    states.addState("none", new SimState_None());
    states.addState("init", new SimState_Init());
    states.addState("idle", new SimState_Idle());
    states.addState("stand", new SimState_Stand());
    states.addState("walk", new SimState_Walk());
    states.addState("slope", new SimState_Slope());
    states.addState("goal", new SimState_Goal());
    states.addState("exit", new SimState_Exit());
    states.addState("gate", new SimState_Gate());
    states.addState("train_move_in", new SimState_TrainMoveIn());
    states.addState("train_stop_out", new SimState_TrainStopOut());
    states.addState("train_stop_in", new SimState_TrainStopIn());
    states.addState("train_move_out", new SimState_TrainMoveOut());
    states.addState("angry", new SimState_Angry());
    states.addState("slip", new SimState_Slip());
}
