/*
 * Takes down one station's singletons in a fixed order, with those that use tiles going first so
 * that their pointers do not outlive the tile graph.
 */
#include "game/GameWorld.h"

#include "math/ObjHitManager.h"
#include "scene/SceneStateManager.h"
#include "sim/TrainManager.h"
#include "sim/WaitingCount.h"
#include "world/ObjectManager.h"
#include "world/SimStateManager.h"
#include "world/SimTileData.h"

void deleteGameWorld() {
    ObjectManager::deleteInstance();
    TrainManager::deleteInstance();
    SceneStateManager::deleteInstance();
    SimStateManager::deleteInstance();
    ObjHitManager::deleteInstance();
    WaitingCount::deleteInstance();
    SimTileData::deleteInstance();
}
