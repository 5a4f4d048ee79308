// "init" and "walk": stepping in from the tile of creation, then following the depth field.
#include "math/CMath_ios.h"
#include "math/Direction.h"
#include "math/ObjHit.h"
#include "platform/Device.h"
#include "sim/CharaObject.h"
#include "sim/PassengerStates.h"
#include "sim/StateMove.h"
#include "world/SimTile.h"

namespace {
CharaObject* chara(BaseObject* object) { return static_cast<CharaObject*>(object); }
}  // namespace

void SimState_Init::onInit(BaseObject* object) {
    CharaObject* c = chara(object);
    State::setCurrentTile(c);
    const SimTile* tile = c->tileParam(CHARA_PARAM_TILE);
    // Only a passenger created on a target tile has to step in; any other starts walking at once.
    if (!tile || !tile->hasFlag(TILE_FLAG_TARGET)) {
        State::changeState(c, "walk");
        return;
    }
    // Into the station along the tile's facing, with a random sideways offset.
    const int a = tile->getParam(TILE_PARAM_DIR).getInt();
    const Vector3 v = State::simDir2Vector(a);
    const float e = CMath_ios::frand(0.5f, 0.9f, 1000);
    const float side = CMath_ios::frand(-0.4f, 0.4f, 1000);
    const bool alongZ = a == State::SIM_DIR_UPPER || a == State::SIM_DIR_DOWN;
    // The random side offset goes on the axis across the facing. Facing +z with e = 0.7 and side =
    // -0.2 gives x = -0.2 and z = 0.7.
    const Vector3 offset = alongZ ? Vector3(side, e * v.y, e * v.z) : Vector3(e * v.x, e * v.y, side);
    c->destPoint = tile->getPosition() + offset;
    c->setAnimation("walk", a);
}

void SimState_Init::onMain(BaseObject* object) {
    CharaObject* c = chara(object);
    const float step = c->param(CHARA_PARAM_SPEED).getFloat() * Lib::Device::getInstance()->getDeltaTime();
    Vector3 s = c->destPoint - c->getPosition();
    const float distance = CMath_ios::vector3Length(s);
    // Cuts the way to destPoint down to one frame's step; at distance 0 the division is skipped.
    if (distance > 0.0f) s = s * (step / distance);
    const SimTile* ahead = State::getTile(c->getPosition() + s);
    // Steps on only while the tile ahead is both walkable and a target; otherwise "walk" takes
    // over from where the passenger stands.
    if (ahead && ahead->hasFlag(TILE_FLAG_WALK) && ahead->hasFlag(TILE_FLAG_TARGET)) {
        State::addPosition(c, s);
        if (distance <= step) c->changeStateRequest("walk");
    } else {
        c->changeStateRequest("walk");
    }
}

void SimState_Walk::onInit(BaseObject* object) {
    CharaObject* c = chara(object);
    c->setAnimation("walk", c->param(CHARA_PARAM_ANIME_DIR).getInt());
}

void SimState_Walk::onMain(BaseObject* object) {
    CharaObject* c = chara(object);
    Vector3 move;
    // The order matters: the target is chosen from the current tile, and the move depends on both.
    State::setCurrentTile(c);
    State::setTargetTile(c, false);
    State::moveTargetTile(move, c);
    int facing = c->param(CHARA_PARAM_MOVE_DIR).getInt();
    // SIM_DIR_NUM means setTargetTile found no neighbour to go to, so the facing comes from the
    // move itself.
    if (facing == State::SIM_DIR_NUM) facing = State::vector2SimDir(move);
    c->setAnimation("walk", facing);
    State::addPosition(c, move);
    if (ObjHit* hit = c->getObjHit()) hit->moved = true;
    // At most one of the three requests is made per frame. They test the tile looked up before
    // this frame's step, so a tile entered by that step counts from the next frame.
    if (!State::changeStateGate(c) && !State::changeStateGoal(c)) State::changeStateSlope(c);
}
