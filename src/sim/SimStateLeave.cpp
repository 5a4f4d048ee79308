// "gate" and "exit": one tile out through a ticket gate, or one tile into the stopped train.
#include "math/CMath_ios.h"
#include "math/Direction.h"
#include "platform/Device.h"
#include "sim/CharaObject.h"
#include "sim/PassengerStates.h"
#include "sim/StateMove.h"
#include "sim/WaitingCount.h"
#include "stage/GameTally.h"
#include "stage/GlobalParam.h"
#include "world/SimTile.h"

namespace {
CharaObject* chara(BaseObject* object) { return static_cast<CharaObject*>(object); }

// One tile beyond the tile, against its facing (out through the gate, or toward the track).
void headOutward(CharaObject* c) {
    const SimTile* tile = c->tileParam(CHARA_PARAM_TILE);
    const int outward = tile ? State::getDirRev(tile->getParam(TILE_PARAM_DIR).getInt()) : State::SIM_DIR_NUM;
    const Vector3 v = State::simDir2Vector(outward);
    c->destPoint = (tile ? tile->getPosition() : c->getPosition()) + v;
    c->setAnimation("walk", State::vector2SimDir(v));
    c->param(CHARA_PARAM_PHASE).setInt(0);
    c->param(CHARA_PARAM_STATE_WORK).setInt(0);
}

bool withinStep(const CharaObject* c, const Vector3& point) {
    const float step = c->param(CHARA_PARAM_SPEED).getFloat() * Lib::Device::getInstance()->getDeltaTime();
    return CMath_ios::vector3Length(point - c->getPosition()) <= step;
}
}  // namespace

void SimState_Gate::onInit(BaseObject* object) {
    CharaObject* c = chara(object);
    headOutward(c);
    c->removeObjHit();
    State::releaseReserve(c);
    Var& people = (*GlobalParam::getInstance())[GLOBAL_PARAM_PEOPLE];
    people.setInt(people.getInt() + 1);
    gameTally().addCarried(c->param(CHARA_PARAM_COLOR).getInt());
}

void SimState_Gate::onMain(BaseObject* object) {
    CharaObject* c = chara(object);
    // Off the gate tile (pushed or stepped out) or at the point: out of the station.
    if (State::getTile(c->getPosition()) != c->tileParam(CHARA_PARAM_TILE) || withinStep(c, c->destPoint)) {
        c->changeStateRequest("none");
        c->removeRequest = true;
        return;
    }
    State::moveToward(c, c->destPoint);
}

void SimState_Exit::onInit(BaseObject* object) {
    CharaObject* c = chara(object);
    headOutward(c);
    // A boarder no longer waits for a train nor holds its spot.
    State::releaseReserve(c);
    State::uncountWaiting(c);
}

void SimState_Exit::onMain(BaseObject* object) {
    CharaObject* c = chara(object);
    if (c->param(CHARA_PARAM_PHASE).getInt() != 0) return;
    if (State::getTile(c->getPosition()) == c->tileParam(CHARA_PARAM_TILE) && !withinStep(c, c->destPoint)) {
        State::moveToward(c, c->destPoint);
        return;
    }
    c->setVisible(false);
    c->param(CHARA_PARAM_PHASE).setInt(1);
    c->param(CHARA_PARAM_STATE_WORK).setInt(1);
    c->setPosition(c->destPoint);
}
