#include "sim/SimStateTrainStopOut.h"

#include "math/CMath_ios.h"
#include "math/Direction.h"
#include "platform/Device.h"
#include "sim/CharaObject.h"
#include "sim/CreateChara.h"
#include "sim/StateMove.h"
#include "sim/TrainStateSupport.h"
#include "sim/TrainWaves.h"
#include "sim/WaitingCount.h"
#include "world/SimTileData.h"
#include "world/TargetIndex.h"

using namespace TrainStates;

namespace {
enum StopOutPhase { WAVE_OUT = 0, WAVE_PAUSE = 1 };

constexpr float kWavePause = 0.2f;
// Passengers step off this far from the spot toward the track.
constexpr float kStepOff = 0.4f;
// Passengers who leave the station wear these colours, which no train takes.
constexpr int kLeavingColors[] = {3, 7};

bool coin() { return CMath_ios::rand(0, 100) < 50; }

// A target of an exit group drawn evenly, or -1 when the station has no exit.
int drawExitTarget() {
    SimTileData* world = SimTileData::getInstance();
    AArray<SimTile*>& exits = world->getExitList();
    if (exits.getCount() == 0) return -1;
    const int group = exits.get(CMath_ios::rand(0, exits.getCount() - 1))->getParam(TILE_PARAM_GROUP).getInt();
    const SimTile* target = world->getTargetTile(group, CMath_ios::rand(0, world->getTargetTileSize(group) - 1));
    return target ? getTargetIndexBit(group, target->getParam(TILE_PARAM_INDEX).getInt()) : -1;
}

// Weights of the platforms for passengers changing trains, never toward their own track. When
// all are 0 the draw would fall on the first entry, maybe this very track: the others then
// weigh the same. The number of platforms they can go to (0: only the exits remain).
int transferWeights(int* weights, int count, int ownGroup, int color) {
    SimTileData* world = SimTileData::getInstance();
    AArray<SimTile*>& platforms = world->getPlatformList();
    int sum = 0, others = 0;
    for (int i = 0; i < count; ++i) {
        const int group = platforms.get(i)->getParam(TILE_PARAM_GROUP).getInt();
        weights[i] = group == ownGroup ? 0
                                       : world->getExit2ExitLot(ownGroup, group) +
                                             TrainManager::getInstance()->getWaitingLot(color, group);
        sum += weights[i];
        others += group == ownGroup ? 0 : 1;
    }
    if (sum == 0) {
        for (int i = 0; i < count; ++i) {
            weights[i] = platforms.get(i)->getParam(TILE_PARAM_GROUP).getInt() == ownGroup ? 0 : 1;
        }
    }
    return others;
}

void letOffWave(TrainObject* t, const RAIL_INFO* rail) {
    const int wave = t->getParam(TRAIN_PARAM_WAVE).getInt();
    const bool leaving = wave < t->getParam(TRAIN_PARAM_EXIT_WAVES).getInt();
    const int outColor = t->getParam(TRAIN_PARAM_OUT_COLOR).getInt();
    AArray<SimTile*>& platforms = SimTileData::getInstance()->getPlatformList();
    int weights[SimTileData::TARGET_GROUP_MAX] = {};
    const int platformCount = std::min(platforms.getCount(), SimTileData::TARGET_GROUP_MAX);
    const int ownGroup = rail->goalTiles.get(0)->getParam(TILE_PARAM_GROUP).getInt();
    const bool toExits = leaving || transferWeights(weights, platformCount, ownGroup, outColor) == 0;
    for (int i = 0; i < rail->goalTiles.getCount(); ++i) {
        SimTile* spot = rail->goalTiles.get(i);
        const int towardTrack = State::getDirRev(spot->getParam(TILE_PARAM_DIR).getInt());
        const Vector3 at = spot->getPosition() + State::simDir2Vector(towardTrack) * kStepOff;
        int color = 0, target = -1;
        if (toExits) {
            color = kLeavingColors[coin() ? 0 : 1];
            target = drawExitTarget();
        } else {
            color = coin() ? outColor : outColor + 4;
            const int group = platforms.get(CMath_ios::lot(weights, platformCount))->getParam(TILE_PARAM_GROUP).getInt();
            if (const SimTile* dest = TrainManager::getInstance()->getFreeExitIndexFromNear(spot, group)) {
                target = dest->getTargetIndex();
            }
        }
        if (target < 0) continue;
        CharaObject* chara = State::createChara(t->getLayer(), at, color, target);
        // Only the first wave can run into others.
        if (chara && wave == 0) chara->createObjHit();
    }
}
}  // namespace

void SimState_TrainStopOut::onInit(BaseObject* object) {
    TrainObject* t = train(object);
    const RAIL_INFO* rail = railOf(t);
    if (showsDoors(rail)) t->openDoor();
    playEffect("se_crowd_bgm.mp3");
    playEffect("se_trainopen.mp3");
    // In the title demo nobody gets off; the slots below are not read by "train_stop_in".
    if (isDemo()) State::changeState(t, "train_stop_in");
    const int waiting = rail ? WaitingCount::getInstance()->getRail(rail->id, rail->mark) : 0;
    t->getParam(TRAIN_PARAM_EXIT_WAVES).setInt(waiting / kWaitingPerExitWave);
    int outColor = 0;
    do {
        outColor = CMath_ios::rand(0, 2);
    } while (outColor == t->getParam(TRAIN_PARAM_TYPE).getInt());
    t->getParam(TRAIN_PARAM_OUT_COLOR).setInt(outColor);
    t->getParam(TRAIN_PARAM_PHASE).setInt(WAVE_OUT);
    t->getParam(TRAIN_PARAM_TIMER).setFloat(0.0f);
    t->getParam(TRAIN_PARAM_WAVE).setInt(0);
}

void SimState_TrainStopOut::onMain(BaseObject* object) {
    TrainObject* t = train(object);
    const RAIL_INFO* rail = railOf(t);
    Var& phase = t->getParam(TRAIN_PARAM_PHASE);
    Var& timer = t->getParam(TRAIN_PARAM_TIMER);
    Var& wave = t->getParam(TRAIN_PARAM_WAVE);
    if (phase.getInt() == WAVE_OUT) {
        // A track without spots lets nobody off.
        if (firstSpot(rail)) letOffWave(t, rail);
        timer.setFloat(kWavePause);
        phase.setInt(WAVE_PAUSE);
        wave.setInt(wave.getInt() + 1);
    } else if (phase.getInt() == WAVE_PAUSE) {
        const float left = timer.getFloat() - Lib::Device::getInstance()->getDeltaTime();
        if (left > 0.0f) {
            timer.setFloat(left);
            return;
        }
        const int type = t->getParam(TRAIN_PARAM_TYPE).getInt();
        if (wave.getInt() < kWaveLimit[type]) {
            phase.setInt(WAVE_OUT);
            timer.setFloat(kWavePause);
            return;
        }
        // Nobody boards a type-3 train.
        State::changeState(t, type == 3 ? "train_move_out" : "train_stop_in");
        timer.setFloat(kWavePause);
    }
}

void SimState_TrainStopOut::onDestroy(BaseObject*) {}
