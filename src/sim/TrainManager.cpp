#include "sim/TrainManager.h"

#include <algorithm>

#include "game/GlobalParam.h"
#include "game/StageData.h"
#include "lib/Device.h"
#include "math/Direction.h"
#include "sim/TrainObject.h"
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

RAIL_INFO::~RAIL_INFO() = default;

TrainManager::~TrainManager() {
    for (int i = rails.getCount() - 1; i >= 0; --i) delete rails.get(i);
    for (int i = trains.getCount() - 1; i >= 0; --i) delete trains.get(i);
}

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
        if (dir < 0) continue;
        rail->dir = dir;
        for (SimTile* at = start; at && at->hasFlag(TILE_FLAG_RAIL); at = at->getLink(dir)) {
            if (at->hasFlag(TILE_FLAG_RAIL_STOP)) {
                rail->stopPos = at->getPosition();
            } else if (at->hasFlag(TILE_FLAG_RAIL_END)) {
                rail->endPos = at->getPosition();
            }
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        SimTile* tile = all[i];
        if (!tile || !tile->hasFlag(TILE_FLAG_TARGET)) continue;
        RAIL_INFO* rail = getRailInfo(tile->getParam(TILE_PARAM_GROUP).getInt());
        if (!rail) continue;
        tile->getParam(TILE_PARAM_FLAG).setInt(tile->getFlag() | TILE_FLAG_PLATFORM);
        rail->goalTiles.add(tile);
    }
    railIds.clear();
    for (int i = 0; i < rails.getCount(); ++i) railIds.push_back(rails.get(i)->id);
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
        if (train->getRailId() == id && train->getStateName() != "train_move_out") return false;
    }
    return true;
}

TrainObject* TrainManager::createTrain(int id, int type) {
    const RAIL_INFO* rail = getRailInfo(id);
    if (!rail || type < 0 || type >= TRAIN_TYPE_NUM) return nullptr;
    const TRAIN_INFO& info = getTrainInfo(type);
    TrainObject* train = TrainObject::create(layer, info.name, info.number);
    if (!train) return nullptr;
    train->setRailId(id);
    train->getParam(TRAIN_PARAM_TYPE).setInt(type);
    train->changeStateRequest("train_move_in");
    train->changeState();
    train->addLayer(layer, static_cast<int>(rail->startPos.y));
    if ((*GlobalParam::getInstance())[GLOBAL_PARAM_FLOOR_LOCK].getInt() == 0) {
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
    delete train;
}

void TrainManager::onUpdate(float dt) {
    for (int i = 0; i < trains.getCount(); ++i) trains.get(i)->onUpdate(dt);
    for (int i = trains.getCount() - 1; i >= 0; --i) {
        if (trains.get(i)->removeRequest) deleteObject(trains.get(i));
    }
}

void TrainManager::setTargetFloor(int floor) {
    if ((*GlobalParam::getInstance())[GLOBAL_PARAM_FLOOR_LOCK].getInt() != 0) return;
    for (int i = 0; i < trains.getCount(); ++i) trains.get(i)->setTargetFloor(floor);
}

int TrainManager::getWaitingLot(int color, int id) const {
    const int i = color % 3;
    const RAIL_INFO* rail = getRailInfo(id);
    if (!rail || waitTotal[i] == 0) return 0;
    return rail->waitNum[i] * 100 / waitTotal[i];
}

void TrainManager::addWaiting(int id, int color) {
    RAIL_INFO* rail = getRailInfo(id);
    if (!rail) return;
    ++rail->waitNum[color & 3];
    ++waitTotal[color & 3];
}

void TrainManager::removeWaiting(int id, int color) {
    RAIL_INFO* rail = getRailInfo(id);
    // The station's total holds the rails' counts, so both fall together or not at all.
    if (!rail || rail->waitNum[color & 3] == 0) return;
    --rail->waitNum[color & 3];
    --waitTotal[color & 3];
}
