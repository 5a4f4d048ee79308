// "goal": a wait place on the platform spot, the queue, and the overflow that ends the stage.
#include "math/Direction.h"
#include "sim/CharaObject.h"
#include "sim/PassengerStates.h"
#include "sim/StateMove.h"
#include "sim/WaitingCount.h"
#include "stage/GlobalParam.h"
#include "world/GroundPicture.h"
#include "world/SimTile.h"
#include "world/TMXData.h"

namespace {
// Twenty or more (the occupied places plus one) overflow the spot.
constexpr int kOverflowCount = 19;

enum GoalPhase { GOAL_WALKING = 0, GOAL_WAITING = 1, GOAL_OVERFLOWED = 2 };

CharaObject* chara(BaseObject* object) { return static_cast<CharaObject*>(object); }

// Books the place on the tile, copies it into the passenger's slots and sends it walking there.
// The old lane and place are overwritten, so a caller moving a passenger must free them first.
void takePlace(CharaObject* c, SimTile* tile, int lane, int place) {
    tile->setWaitObject(c, lane, place);
    c->param(CHARA_PARAM_WAIT_LANE).setInt(lane);
    c->param(CHARA_PARAM_WAIT_PLACE).setInt(place);
    c->destPoint = tile->getWaitPosition(lane, place);
    c->param(CHARA_PARAM_PHASE).setInt(GOAL_WALKING);
}

// Runs once for each place reached: snaps onto it, then either ends the stage or waits and
// refreshes the tile's crowd figures.
void arrive(CharaObject* c, SimTile* tile) {
    const int n = tile->updateGoalNum() + 1;
    const int trackward = State::getDirRev(tile->getParam(TILE_PARAM_DIR).getInt());
    c->setPosition(c->destPoint);
    // A count of 18 makes n 19 and the passenger waits; a count of 19 makes n 20 and overflows.
    // The early return leaves the tile's waiting number and floor picture as they were.
    if (n > kOverflowCount) {
        c->param(CHARA_PARAM_PHASE).setInt(GOAL_OVERFLOWED);
        c->setAnimation("slip", trackward);
        GlobalParam& global = *GlobalParam::getInstance();
        global[GLOBAL_PARAM_OVERFLOW_CHARA].setPointer(c);
        global[GLOBAL_PARAM_STAGE_END].setBool(true);
        return;
    }
    c->param(CHARA_PARAM_PHASE).setInt(GOAL_WAITING);
    c->setAnimation("stand", trackward);
    const int level = TMXData::Object::getFloorIndex(n);
    tile->getParam(TILE_PARAM_WAIT_NUM).setInt(n);
    // The picture is swapped only when the level changes, not on every arrival.
    if (tile->getParam(TILE_PARAM_FLOOR_LEVEL).getInt() != level) {
        tile->getParam(TILE_PARAM_FLOOR_LEVEL).setInt(level);
        if (GroundPicture* ground = tile->getGroundObject()) ground->changeFloorPicture(TMXData::Object::getFloorFile(level));
    }
}

// One place forward in its lane, else in the other lane; false when both are taken.
bool moveUp(CharaObject* c, SimTile* tile) {
    const int place = c->param(CHARA_PARAM_WAIT_PLACE).getInt();
    // Place 0 is the front; going on would ask the tile for place -1.
    if (place == 0) return false;
    const int lane = c->param(CHARA_PARAM_WAIT_LANE).getInt();
    // Lanes are 0 and 1, so from lane 1, place 3 this tries lane 1, place 2 and then lane 0, place
    // 2.
    for (int l : {lane, 1 - lane}) {
        if (!tile->isFreeWaitIndex(l, place - 1)) continue;
        tile->removeWaitObject(lane, place);
        takePlace(c, tile, l, place - 1);
        return true;
    }
    return false;
}
}  // namespace

void SimState_Goal::onInit(BaseObject* object) {
    CharaObject* c = chara(object);
    SimTile* tile = c->tileParam(CHARA_PARAM_TILE);
    if (!tile) return;
    const Vector2 free = tile->getFreeWaitIndex(2);
    takePlace(c, tile, static_cast<int>(free.x), static_cast<int>(free.y));
    c->param(CHARA_PARAM_STATE_WORK).setInt(0);
    // The facing comes from destPoint, so takePlace has to run first.
    c->setAnimation("walk", State::vector2SimDir(c->destPoint - c->getPosition()));
    c->removeObjHit();
    State::countWaiting(c, tile);
}

// takePlace inside moveUp sets the phase back to walking, so a passenger alternates between
// walking and waiting, one place at a time, and recounts the spot at each arrival. The overflowed
// phase falls to the default and stays put.
void SimState_Goal::onMain(BaseObject* object) {
    CharaObject* c = chara(object);
    SimTile* tile = c->tileParam(CHARA_PARAM_TILE);
    if (!tile) return;
    switch (c->param(CHARA_PARAM_PHASE).getInt()) {
        case GOAL_WALKING:
            if (State::moveToward(c, c->destPoint)) arrive(c, tile);
            break;
        case GOAL_WAITING:
            moveUp(c, tile);
            break;
        default:
            break;
    }
}
