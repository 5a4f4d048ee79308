/*
 * Turns the tile graph into rail records once, then runs the trains and the gauges that summon
 * them. Each frame the trains move first, those that asked for removal are deleted, and then each
 * distinct rail id has its gauge advanced. A gauge that fills asks the slider for a type and hands
 * it to createTrain, which puts the new train on the rail's floor. Rails are looked up by id
 * through getRailInfo, so createRails must have run before trains or gauges can work.
 */
#include "sim/TrainManager.h"

#include <algorithm>

#include "math/Direction.h"
#include "platform/Device.h"
#include "sim/TrainObject.h"
#include "sim/WaitingCount.h"
#include "stage/GlobalParam.h"
#include "stage/StageData.h"
#include "ui/GaugeSprite.h"
#include "ui/Slider.h"
#include "world/GameSpriteLayer.h"
#include "world/ObjectManager.h"
#include "world/SimTileData.h"
#include "world/TargetIndex.h"

const TRAIN_INFO g_train_info[TRAIN_TYPE_NUM] = {
    {3, "train0"},
    {3, "train1"},
    {3, "train2"},
    {3, "train3"},
};

namespace {

// The gauge hangs this many rails before the stop point.
constexpr int kGaugeLinksBack = 4;

bool isDemo() { return (*GlobalParam::getInstance())[GLOBAL_PARAM_DEMO].getInt() != 0; }
int currentStage() { return (*GlobalParam::getInstance())[GLOBAL_PARAM_STAGE].getInt(); }

// The first direction in which the start tile links to a rail, or -1.
int trackDirection(const SimTile* start) {
    for (int d = 0; d < SimTile::LINK_NUM; ++d) {
        const SimTile* next = start->getLink(d);
        if (next && next->hasFlag(TILE_FLAG_RAIL)) return d;
    }
    return -1;
}

}  // namespace

RAIL_INFO::~RAIL_INFO() { engine::assignRetained(gauge, static_cast<GaugeSprite*>(nullptr)); }

// Rails go first, so a train's destructor must not look up its rail.
TrainManager::~TrainManager() {
    for (int i = rails.getCount() - 1; i >= 0; --i) delete rails.get(i);
    for (int i = trains.getCount() - 1; i >= 0; --i) delete trains.get(i);
}

// Works in two passes, because a target spot can be matched to its track only once the rails
// exist.
void TrainManager::createRails(GameSpriteLayer* spriteLayer, SimTileData* tiles) {
    layer = spriteLayer;
    SimTile* const* all = tiles->getTiles();
    const std::size_t count = tiles->getTileCount();
    for (std::size_t i = 0; i < count; ++i) {
        SimTile* start = all[i];
        if (!start || !start->hasFlag(TILE_FLAG_RAIL_START)) continue;
        auto* rail = new RAIL_INFO();
        rails.add(rail);
        rail->id = start->getParam(TILE_PARAM_GROUP).getInt();
        rail->startPos = start->getPosition();
        rail->mark = StageData::Param::getTrainMarkRot(currentStage());
        const int dir = trackDirection(start);
        // A start tile with no rail beside it keeps its record, but with dir 0 and no gauge.
        if (dir < 0) continue;
        rail->dir = dir;
        // The walk follows one link direction only, so a track has to be straight. It ends at a
        // missing link or at the first tile without the rail flag.
        for (SimTile* at = start; at && at->hasFlag(TILE_FLAG_RAIL); at = at->getLink(dir)) {
            if (at->hasFlag(TILE_FLAG_RAIL_STOP)) {
                rail->stopPos = at->getPosition();
                if (!isDemo()) _createGauge(rail, at);
            } else if (at->hasFlag(TILE_FLAG_RAIL_END)) {
                rail->endPos = at->getPosition();
            }
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        SimTile* tile = all[i];
        if (!tile || !tile->hasFlag(TILE_FLAG_TARGET)) continue;
        // With two start tiles of one group, the spots go to the first record, the same one later
        // lookups find.
        RAIL_INFO* rail = getRailInfo(tile->getParam(TILE_PARAM_GROUP).getInt());
        if (!rail) continue;
        tile->getParam(TILE_PARAM_FLAG).setInt(tile->getFlag() | TILE_FLAG_PLATFORM);
        rail->goalTiles.add(tile);
    }
    railIds.clear();
    for (int i = 0; i < rails.getCount(); ++i) railIds.push_back(rails.get(i)->id);
    // unique drops only neighbouring duplicates, so the sort must come first: 5, 2, 5 becomes 2,
    // 5, 5 and then 2, 5. Without this a track with two starts would have its gauge filled twice a
    // frame.
    std::sort(railIds.begin(), railIds.end());
    // A track with two start tiles is still one track.
    railIds.erase(std::unique(railIds.begin(), railIds.end()), railIds.end());
}

RAIL_INFO* TrainManager::getRailInfo(int id) const {
    for (int i = 0; i < rails.getCount(); ++i) {
        if (rails.get(i)->id == id) return rails.get(i);
    }
    return nullptr;
}

int TrainManager::getTargetIndexBit(int group, int index) { return ::getTargetIndexBit(group, index); }

// Scans the spots once, keeping the best so far. With reserves 2, 1, 1 and depths 3, 9, 4 it moves
// from the first to the second on reserve, then to the third on depth.
SimTile* TrainManager::getFreeExitIndexFromNear(SimTile* from, int id) const {
    const RAIL_INFO* rail = getRailInfo(id);
    if (!rail || rail->goalTiles.getCount() == 0) return nullptr;
    // An unreachable spot (depth 0) is never the nearer one.
    const auto distance = [from](const SimTile* spot) {
        const float depth = from->getDepth(spot->getTargetIndex());
        return depth > 0.0f ? depth : 1e30f;
    };
    SimTile* best = rail->goalTiles.get(0);
    for (int i = 1; i < rail->goalTiles.getCount(); ++i) {
        SimTile* candidate = rail->goalTiles.get(i);
        const int reserve = candidate->getParam(TILE_PARAM_RESERVE).getInt();
        const int bestReserve = best->getParam(TILE_PARAM_RESERVE).getInt();
        // `from` is tested before distance is called, since distance dereferences it. The strict
        // comparisons let the earlier spot win a full tie.
        if (reserve < bestReserve || (reserve == bestReserve && from && distance(candidate) < distance(best))) {
            best = candidate;
        }
    }
    return best;
}

bool TrainManager::isCreateTrain(int id) const {
    if (!getRailInfo(id)) return false;
    for (int i = 0; i < trains.getCount(); ++i) {
        const TrainObject* train = trains.get(i);
        // A leaving train does not block the track, so two trains can be on one rail for a while.
        if (train->getRailId() == id && train->getStateName() != "train_move_out") return false;
    }
    return true;
}

TrainObject* TrainManager::createTrain(int id, int type) {
    const RAIL_INFO* rail = getRailInfo(id);
    // The range check also guards the index into g_train_info.
    if (!rail || type < 0 || type >= TRAIN_TYPE_NUM) return nullptr;
    const TRAIN_INFO& info = getTrainInfo(type);
    TrainObject* train = TrainObject::create(layer, info.name, info.number);
    if (!train) return nullptr;
    // Must come before addLayer, which places the pictures by looking the rail up through this id.
    train->setRailId(id);
    train->getParam(TRAIN_PARAM_TYPE).setInt(type);
    train->changeStateRequest("train_move_in");
    train->changeState();
    train->addLayer(layer, static_cast<int>(rail->startPos.y));
    if ((*GlobalParam::getInstance())[GLOBAL_PARAM_FLOOR_LOCK].getInt() == 0) {
        // Needs the floor that addLayer has just stored, and makes a train arriving on another
        // floor faint from its first picture.
        train->setTargetFloor(ObjectManager::getInstance()->getTargetFloor());
    }
    trains.add(train);
    return train;
}

void TrainManager::deleteObject(TrainObject* train) {
    for (int i = 0; i < trains.getCount(); ++i) {
        if (trains.get(i) == train) {
            trains.remove(i);
            break;
        }
    }
    // The pointer is taken off the list before the train is freed, so later loops do not meet it.
    delete train;
}

void TrainManager::onUpdate(float dt) {
    for (int i = 0; i < trains.getCount(); ++i) trains.get(i)->onUpdate(dt);
    // Removal waits until all trains have had their frame, and runs backwards so that taking out
    // one entry does not shift those still to be checked.
    for (int i = trains.getCount() - 1; i >= 0; --i) {
        if (trains.get(i)->removeRequest) deleteObject(trains.get(i));
    }
    // Runs after the removals, so a track whose train was just deleted can fill its gauge in this
    // same frame. A train created here gets its first update in the next one.
    for (int id : railIds) _updateGauge(getRailInfo(id), dt);
}

void TrainManager::_updateGauge(RAIL_INFO* rail, float dt) {
    // Drawn before the checks below, so the sprite shows the value reached in the previous frame
    // even while the track is occupied.
    if (rail->gauge) rail->gauge->setValue(rail->gaugeValue);
    if (!isCreateTrain(rail->id)) return;
    // Without a slider (the title demo) no type can be drawn, so the gauges stay empty; and once
    // the stage's last train has come, none follows.
    if (!slider) return;
    if (!isDemo() && (*GlobalParam::getInstance())[GLOBAL_PARAM_TRAIN_LEFT].getInt() <= 0) return;
    const float pace = rail->mark == 1 ? 0.5f : rail->mark == 2 ? 1.5f : 1.0f;
    // Caps a long frame so that a stall cannot fill the gauge in one jump.
    const float step = std::min(dt, Lib::Device::kMaxDeltaTime);
    // If allLots() gives 100, pace 1 adds 100 / 5 = 20 a second and fills the gauge in about 5 s;
    // pace 0.5 takes about 10 s.
    rail->gaugeValue += std::min(100.0f, slider->allLots() * step * pace / 5.0f);
    if (rail->gaugeValue <= 100.0f) return;
    // Emptied before the draw, so the gauge starts over even when the slider answers NO_TRAIN. Any
    // amount above 100 is dropped.
    rail->gaugeValue = 0.0f;
    const int type = slider->lot();
    if (type != NO_TRAIN) createTrain(rail->id, type);
}

void TrainManager::_createGauge(RAIL_INFO* rail, SimTile* stop) {
    const int back = State::getDirRev(rail->dir);
    SimTile* at = stop;
    // Stops early where the links end: a stop tile with two links behind it gets its gauge two
    // tiles back.
    for (int i = 0; i < kGaugeLinksBack && at->getLink(back); ++i) at = at->getLink(back);
    engine::assignRetained(rail->gauge, GaugeSprite::create(at->getPosition()));
    if (rail->gauge && layer) layer->addEffectSprite(rail->gauge, static_cast<int>(at->getPosition().y));
}

void TrainManager::setTargetFloor(int floor) {
    if ((*GlobalParam::getInstance())[GLOBAL_PARAM_FLOOR_LOCK].getInt() != 0) return;
    for (int i = 0; i < trains.getCount(); ++i) trains.get(i)->setTargetFloor(floor);
}

int TrainManager::getWaitingLot(int color, int id) const {
    const int i = color % 3;
    const WaitingCount* waiting = WaitingCount::getInstance();
    // The test for a zero total protects the division below.
    if (!getRailInfo(id) || waiting->getTotal(i) == 0) return 0;
    // Multiplying first keeps the integer division useful: 2 of 3 gives 200 / 3 = 66, where
    // dividing first would give 0.
    return waiting->getRail(id, i) * 100 / waiting->getTotal(i);
}
