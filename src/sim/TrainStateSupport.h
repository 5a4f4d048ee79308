#pragma once
// What the four train states share: the train and its rail, the first spot of its track, the
// effect player and the doors that open only on platforms facing "right" or "down".

#include <string>

#include "platform/SoundManager.h"
#include "sim/TrainManager.h"
#include "sim/TrainObject.h"
#include "stage/GlobalParam.h"
#include "world/SimTile.h"

namespace TrainStates {

inline TrainObject* train(BaseObject* object) { return static_cast<TrainObject*>(object); }
inline RAIL_INFO* railOf(const TrainObject* t) { return TrainManager::getInstance()->getRailInfo(t->getRailId()); }
// The track's first platform spot, or null for a track without spots.
inline SimTile* firstSpot(const RAIL_INFO* rail) {
    return rail && rail->goalTiles.getCount() > 0 ? rail->goalTiles.get(0) : nullptr;
}
// Doors are drawn only where the platform faces "right" or "down".
inline bool showsDoors(const RAIL_INFO* rail) {
    const SimTile* spot = firstSpot(rail);
    if (!spot) return false;
    const int dir = spot->getParam(TILE_PARAM_DIR).getInt();
    return dir == 1 || dir == 2;
}
inline void playEffect(const char* file) { Lib::SoundManager::getInstance()->playEffect(file, false, 0.0f); }
inline Var& global(int slot) { return (*GlobalParam::getInstance())[slot]; }
inline bool isDemo() { return global(GLOBAL_PARAM_DEMO).getInt() != 0; }

}  // namespace TrainStates
