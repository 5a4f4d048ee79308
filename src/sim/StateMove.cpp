#include "sim/StateMove.h"

#include <cmath>

#include "math/CMath_ios.h"
#include "math/Direction.h"
#include "platform/Device.h"
#include "sim/CharaObject.h"
#include "world/SimTile.h"
#include "world/SimTileData.h"

namespace {
constexpr float kNoDepth = 10000.0f;
constexpr float kTroubleCrawl = 0.2f;
constexpr float kSmallestStep = 0.002f;
// A step ending this close to the far edge of the tile the passenger heads for counts as
// crossing it (it would leave the step halving no room there).
constexpr float kEdgeMargin = 0.04f;
// A step cut short at the turning point ends this far past it, so that rounding cannot leave the
// passenger a hair short of it, stepping by nothing.
constexpr float kPastTurn = 0.001f;

bool isSlopeTile(const SimTile* tile) { return tile->hasFlag(TILE_FLAG_SLOPE | TILE_FLAG_SLOPE_TOP); }

// Signed distance still to go to the target's centre along the direction of travel.
float remainingAlong(int dir, const Vector3& position, const Vector3& target) {
    switch (dir) {
        case State::SIM_DIR_UPPER: return position.z - target.z;
        case State::SIM_DIR_RIGHT: return target.x - position.x;
        case State::SIM_DIR_DOWN: return target.z - position.z;
        default: return position.x - target.x;
    }
}

bool isOwnTarget(const CharaObject* chara, const SimTile* tile) {
    return chara->param(CHARA_PARAM_TARGET).getInt() == tile->getTargetIndex();
}
}  // namespace

namespace State {

void changeStateRequest(BaseObject* object, const std::string& name) { object->changeStateRequest(name); }

void changeState(BaseObject* object, const std::string& name) {
    object->changeStateRequest(name);
    object->changeState();
}

bool isArea(const Vector3& p) {
    const Vector3& size = SimTileData::getInstance()->getWorldSize();
    return p.x >= 0.0f && p.x < size.x && p.y >= 0.0f && p.y < size.y && p.z >= 0.0f && p.z < size.z;
}

void setCurrentTile(CharaObject* chara) {
    SimTile* old = chara->tileParam(CHARA_PARAM_TILE);
    SimTile* found = getTile(chara->getPosition(), old);
    if (found && found == old) return;
    if (found) chara->param(CHARA_PARAM_TILE).setPointer(found);
    chara->param(CHARA_PARAM_PREV_TILE).setPointer(old);
    chara->unLink();
    if (found) found->getObjectChain()->add(chara);
}

void setTargetTile(CharaObject* chara, bool force) {
    SimTile* tile = chara->tileParam(CHARA_PARAM_TILE);
    // Links and depths stay as they are through a game and the target is the passenger's own for
    // life: on the tile the last choice was made on, a new one would come out the same.
    if (tile && tile == chara->nextChosenOn) return;
    SimTile* next = chara->tileParam(CHARA_PARAM_NEXT_TILE);
    const int moveDir = chara->param(CHARA_PARAM_MOVE_DIR).getInt();
    if (!force && tile && next && !isSlopeTile(tile) && moveDir != SIM_DIR_NUM) {
        const float r = remainingAlong(moveDir, chara->getPosition(), next->getPosition());
        if (std::fabs(r) <= 0.5f && r > chara->param(CHARA_PARAM_TURN_OFFSET).getFloat()) return;
    }
    const int target = chara->param(CHARA_PARAM_TARGET).getInt();
    SimTile* choice = nullptr;
    int choiceDir = SIM_DIR_NUM;
    float bound = kNoDepth;
    for (int dir = 0; tile && dir < SIM_DIR_NUM; ++dir) {
        SimTile* neighbour = tile->getLink(dir);
        if (!neighbour) continue;
        const float depth = tile->getLinkDepth(dir, target);
        if (depth < bound) {
            bound = depth;
            choice = neighbour;
            choiceDir = dir;
        }
    }
    chara->param(CHARA_PARAM_NEXT_TILE).setPointer(choice);
    chara->param(CHARA_PARAM_MOVE_DIR).setInt(choiceDir);
    chara->nextChosenOn = tile;
}

void moveTargetTile(Vector3& move, CharaObject* chara) {
    SimTile* tile = chara->tileParam(CHARA_PARAM_TILE);
    float factor = 1.0f;
    if (tile && !tile->hasFlag(TILE_FLAG_TARGET)) {
        const int level = tile->getParam(TILE_PARAM_FLOOR_LEVEL).getInt();
        if (level >= 1 && level <= 4) factor = kTroubleCrawl;
    }
    const float dt = Lib::Device::getInstance()->getDeltaTime();
    const float speed = chara->param(CHARA_PARAM_SPEED).getFloat();
    const int moveDir = chara->param(CHARA_PARAM_MOVE_DIR).getInt();
    const Vector3 unit = simDir2Vector(moveDir);
    float d = factor * speed * dt;
    const Vector3 from = chara->getPosition() + move;
    const SimTile* next = chara->tileParam(CHARA_PARAM_NEXT_TILE);
    // A long frame's step may carry the passenger out over the far edge of the tile it heads for
    // before the turn there is chosen, and a turn chosen from the tile beyond leads back: it would
    // pace to and fro for good. Such a step ends just past the passenger's turning point instead,
    // where a short frame turns it; short frames (up to 1/30 s) never come near that edge.
    if (next && moveDir != SIM_DIR_NUM) {
        const float r = remainingAlong(moveDir, from, next->getPosition());
        const float turnAt = chara->param(CHARA_PARAM_TURN_OFFSET).getFloat();
        if (r > turnAt && r - d < kEdgeMargin - 0.5f) d = r - turnAt + kPastTurn;
    }
    for (;;) {
        const Vector3 s = unit * d;
        const SimTile* landing = getTile(from + s, tile);
        if (landing && landing->isWalkable()) {
            move = move + s;
            return;
        }
        if (d <= kSmallestStep) break;
        d *= 0.5f;
    }
    if (!next) return;
    Vector3 v = next->getPosition() - chara->getPosition();
    if (CMath_ios::isZeroVector(v)) return;
    CMath_ios::vector3Normalize(v);
    move = move + v * (speed * dt);
}

void addPosition(CharaObject* chara, const Vector3& move) { chara->setPosition(chara->getPosition() + move); }

bool changeStateGate(CharaObject* chara) {
    const SimTile* tile = chara->tileParam(CHARA_PARAM_TILE);
    if (!tile || !tile->hasFlag(TILE_FLAG_TARGET) || tile->hasFlag(TILE_FLAG_PLATFORM)) return false;
    if (!isOwnTarget(chara, tile)) return false;
    chara->changeStateRequest("gate");
    return true;
}

bool changeStateGoal(CharaObject* chara) {
    const SimTile* tile = chara->tileParam(CHARA_PARAM_TILE);
    if (!tile || !tile->hasFlag(TILE_FLAG_PLATFORM) || !tile->hasFlag(TILE_FLAG_TARGET)) return false;
    if (!isOwnTarget(chara, tile)) return false;
    chara->changeStateRequest("goal");
    return true;
}

bool changeStateSlope(CharaObject* chara) {
    SimTile* tile = chara->tileParam(CHARA_PARAM_TILE);
    SimTile* next = chara->tileParam(CHARA_PARAM_NEXT_TILE);
    if (!tile || !next || tile == next || !isSlopeTile(tile)) return false;
    if (next != tile->getParam(TILE_PARAM_SLOPE_BOTTOM).getPointer<SimTile>() &&
        next != tile->getParam(TILE_PARAM_SLOPE_TOP).getPointer<SimTile>()) {
        return false;
    }
    chara->changeStateRequest("slope");
    return true;
}

bool moveToward(CharaObject* chara, const Vector3& point) {
    const float step = chara->param(CHARA_PARAM_SPEED).getFloat() * Lib::Device::getInstance()->getDeltaTime();
    Vector3 d = point - chara->getPosition();
    if (CMath_ios::vector3Length(d) <= step) return true;
    CMath_ios::vector3Normalize(d);
    addPosition(chara, d * step);
    return false;
}

}  // namespace State
