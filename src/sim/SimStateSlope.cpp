// "slope": the glide between a slope's foot and its landing, with one floor change on the way.
#include "math/CMath_ios.h"
#include "math/Direction.h"
#include "math/ObjHit.h"
#include "platform/Device.h"
#include "sim/CharaObject.h"
#include "sim/PassengerStates.h"
#include "sim/StateMove.h"
#include "world/AnimationSprite.h"
#include "world/GameSpriteLayer.h"
#include "world/SimTile.h"

namespace {
constexpr float kTurnDown = 4.712389f;  // 3π/2
constexpr float kTurnUp = 1.5707964f;   // π/2
// Turns speed into a share of the glide per second: 0.5 / 1.414 is about 0.354, so at speed 1 a
// glide takes about 2.8 seconds, whatever the distance between the two tiles.
constexpr float kGlideFactor = 0.5f / 1.414f;
// Shares of the glide at which the floor changes. Going down starts at the landing and going up at
// the foot, so 0.3 and 0.7 mark the same point of the slope.
constexpr float kSwitchDown = 0.3f;
constexpr float kSwitchUp = 0.7f;

CharaObject* chara(BaseObject* object) { return static_cast<CharaObject*>(object); }

// The sideways offset drawn in onInit, without height. Start point, glide and end point all add
// it, so the passenger keeps to one line.
Vector3 lane(const CharaObject* c) {
    return Vector3(c->param(CHARA_PARAM_LANE_X).getFloat(), 0.0f, c->param(CHARA_PARAM_LANE_Z).getFloat());
}
SimTile* slopeFoot(const SimTile* tile) { return tile->getParam(TILE_PARAM_SLOPE_BOTTOM).getPointer<SimTile>(); }
SimTile* slopeLanding(const SimTile* tile) { return tile->getParam(TILE_PARAM_SLOPE_TOP).getPointer<SimTile>(); }

// Moves the sprite to the band of the floor reached and sorts it once among that floor's tiles.
void changeFloor(CharaObject* c, const SimTile* next) {
    const int from = c->param(CHARA_PARAM_FLOOR).getInt();
    const int to = static_cast<int>(next->getPosition().y);
    c->param(CHARA_PARAM_SLOPE_SWITCHED).setInt(1);
    c->param(CHARA_PARAM_FLOOR).setInt(to);
    // From the band the sprite is in (the floor it is drawn on), not the height it stands at.
    if (GameSpriteLayer* layer = c->getLayer(); layer && c->getSprite()) layer->changeSprite(c->getSprite(), from, to, 0);
    // The sort runs with the passenger placed on the reached tile and depthFrozen off; its real
    // position and the flag are restored for the rest of the glide.
    const Vector3 kept = c->getPosition();
    c->setPosition(next->getPosition());
    c->depthFrozen = false;
    c->setZOrder();
    c->setPosition(kept);
    c->depthFrozen = true;
}
}  // namespace

// Draws a lane: the next tile's direction turned a quarter circle and scaled by a random 0.05 to
// 0.25. The two turns lie half a circle apart, so for the same direction, passengers bound for a
// slope tile and the others keep to opposite sides.
void SimState_Slope::onInit(BaseObject* object) {
    CharaObject* c = chara(object);
    const SimTile* next = c->tileParam(CHARA_PARAM_NEXT_TILE);
    Vector3 v;
    if (next) {
        const Vector3 rising = State::simDir2Vector(next->getParam(TILE_PARAM_DIR).getInt());
        CMath_ios::vectorRotateY(v, next->hasFlag(TILE_FLAG_SLOPE) ? kTurnDown : kTurnUp, rising);
    }
    v = v * CMath_ios::frand(0.05f, 0.25f, 1000);
    c->param(CHARA_PARAM_LANE_X).setFloat(v.x);
    c->param(CHARA_PARAM_LANE_Z).setFloat(v.z);
    c->param(CHARA_PARAM_PHASE).setInt(0);
}

// Phase 0 walks to the end opposite the next tile, phase 1 records both ends and the switch share,
// phase 2 glides. Phase 1 moves on only if the next tile is the foot or landing of the current
// one, which changeStateSlope checks before requesting this state.
void SimState_Slope::onMain(BaseObject* object) {
    CharaObject* c = chara(object);
    SimTile* tile = c->tileParam(CHARA_PARAM_TILE);
    SimTile* next = c->tileParam(CHARA_PARAM_NEXT_TILE);
    if (!tile || !next) return;
    const bool goingDown = next == slopeFoot(tile);
    switch (c->param(CHARA_PARAM_PHASE).getInt()) {
        case 0: {
            SimTile* start = goingDown ? slopeLanding(tile) : slopeFoot(tile);
            if (!start) return;
            const Vector3 point = start->getPosition() + lane(c);
            // moveToward returns true without taking the last step, so the position is set here.
            if (State::moveToward(c, point)) {
                c->setPosition(point);
                c->param(CHARA_PARAM_PHASE).setInt(1);
            }
            break;
        }
        case 1:
            if (goingDown) {
                c->param(CHARA_PARAM_STATE_WORK).setPointer(slopeLanding(tile));
                c->param(CHARA_PARAM_SLOPE_TO).setPointer(next);
                c->param(CHARA_PARAM_SLOPE_SWITCH).setFloat(kSwitchDown);
            } else if (next == slopeLanding(tile)) {
                c->param(CHARA_PARAM_STATE_WORK).setPointer(slopeFoot(tile));
                c->param(CHARA_PARAM_SLOPE_TO).setPointer(next);
                c->param(CHARA_PARAM_SLOPE_SWITCH).setFloat(kSwitchUp);
            }
            if (goingDown || next == slopeLanding(tile)) {
                c->param(CHARA_PARAM_SLOPE_RATE).setFloat(0.0f);
                c->param(CHARA_PARAM_SLOPE_SWITCHED).setInt(0);
                c->param(CHARA_PARAM_PHASE).setInt(2);
            }
            c->depthFrozen = true;
            break;
        case 2: {
            const SimTile* from = c->param(CHARA_PARAM_STATE_WORK).getPointer<SimTile>();
            const SimTile* to = c->tileParam(CHARA_PARAM_SLOPE_TO);
            const float p = c->param(CHARA_PARAM_SLOPE_RATE).getFloat() +
                            Lib::Device::getInstance()->getDeltaTime() * c->param(CHARA_PARAM_SPEED).getFloat() * kGlideFactor;
            if (p >= 1.0f) {
                c->setPosition(to->getPosition() + lane(c));
                c->depthFrozen = false;
                // The tile is looked up from the position, so this must follow the move to the end
                // point, and the next target is then chosen from that tile. Passing true skips the
                // wait for the turning point.
                State::setCurrentTile(c);
                State::setTargetTile(c, true);
                c->changeStateRequest("walk");
            } else {
                // Fires on the first frame at or past the share, for example on a step from 0.296
                // to 0.302 going down; the flag keeps later frames out.
                if (p >= c->param(CHARA_PARAM_SLOPE_SWITCH).getFloat() && c->param(CHARA_PARAM_SLOPE_SWITCHED).getInt() == 0) {
                    changeFloor(c, next);
                }
                Vector3 glide;
                CMath_ios::vectorLerp(glide, from->getPosition(), to->getPosition(), p);
                c->setPosition(glide + lane(c));
            }
            c->param(CHARA_PARAM_SLOPE_RATE).setFloat(p);
            break;
        }
        default:
            break;
    }
}

void SimState_Slope::onDestroy(BaseObject* object) {
    CharaObject* c = chara(object);
    if (ObjHit* hit = c->getObjHit()) hit->attribute = c->param(CHARA_PARAM_FLOOR).getInt() + 2;
}
