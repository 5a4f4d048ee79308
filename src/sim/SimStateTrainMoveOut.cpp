#include "sim/SimStateTrainMoveOut.h"

#include "math/Direction.h"
#include "platform/Device.h"
#include "sim/TrainRun.h"
#include "sim/TrainStateSupport.h"
#include "stage/GameTally.h"
#include "stage/StageData.h"

using namespace TrainStates;

namespace {
// The track's next mark is drawn this long after the doors close.
constexpr float kMarkDelay = 1.0f;
// Trains run this many tiles past the end tile before they are removed.
constexpr float kTilesBeyondEnd = 9.0f;

// True when another train than `leaving` is still on the station's tracks.
bool otherTrainRemains(const TrainObject* leaving) {
    const TrainManager* trains = TrainManager::getInstance();
    for (int i = 0; i < trains->getTrainCount(); ++i) {
        const TrainObject* other = trains->getTrain(i);
        if (other != leaving && !other->removeRequest) return true;
    }
    return false;
}
}  // namespace

void SimState_TrainMoveOut::onInit(BaseObject* object) {
    TrainObject* t = train(object);
    if (showsDoors(railOf(t))) t->closeDoor();
    t->getParam(TRAIN_PARAM_PHASE).setInt(0);
    t->getParam(TRAIN_PARAM_TIMER).setFloat(0.0f);
    Var& rush = global(GLOBAL_PARAM_RUSH_COUNT);
    rush.setInt(rush.getInt() - 1);
    Var& departed = global(GLOBAL_PARAM_TRAIN_COUNT);
    departed.setInt(departed.getInt() + 1);
    gameTally().addTrain(t->getParam(TRAIN_PARAM_TYPE).getInt());
    playEffect("se_trainmoveout.mp3");
}

void SimState_TrainMoveOut::onMain(BaseObject* object) {
    TrainObject* t = train(object);
    RAIL_INFO* rail = railOf(t);
    if (!rail) return;
    if (t->getParam(TRAIN_PARAM_PHASE).getInt() == 0) {
        Var& timer = t->getParam(TRAIN_PARAM_TIMER);
        timer.setFloat(timer.getFloat() + Lib::Device::getInstance()->getDeltaTime());
        if (timer.getFloat() >= kMarkDelay) {
            t->getParam(TRAIN_PARAM_PHASE).setInt(1);
            rail->mark = StageData::Param::getTrainMarkRot(global(GLOBAL_PARAM_STAGE).getInt());
        }
    }
    Vector3 step;
    State::getTrainAddVector(step, t);
    const Vector3 next = t->getPosition() + step;
    const Vector3 beyond = rail->endPos + State::simDir2Vector(rail->dir) * kTilesBeyondEnd;
    if (State::isReach(t, next, beyond)) {
        t->removeRequest = true;
        // The game ends when the last train has left, not while an earlier one still boards.
        if (!isDemo() && global(GLOBAL_PARAM_TRAIN_LEFT).getInt() < 1 && !otherTrainRemains(t)) {
            global(GLOBAL_PARAM_STAGE_END).setBool(true);
        }
    }
    t->setPosition(next);
}

void SimState_TrainMoveOut::onDestroy(BaseObject*) {}
