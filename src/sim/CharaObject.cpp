#include "sim/CharaObject.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "math/CMath_ios.h"
#include "math/Direction.h"
#include "math/ObjHit.h"
#include "math/ObjHitManager.h"
#include "sim/SimAnimation.h"
#include "sim/WaitingCount.h"
#include "stage/GlobalParam.h"
#include "stage/StageData.h"
#include "world/AnimationSprite.h"
#include "world/GameSpriteLayer.h"
#include "world/QuarterViewManager.h"
#include "world/SimState.h"
#include "world/SimTile.h"
#include "world/SimTileData.h"

namespace {
constexpr float kPictureScale = 0.5f;
const Vector2 kAnchor(0.5f, 0.75f);
constexpr std::uint8_t kOtherFloorOpacity = 127;
// No incidents on slopes, gates or platform spots.
constexpr int kNoIncidentTiles = TILE_FLAG_SLOPE | TILE_FLAG_SLOPE_TOP | TILE_FLAG_TARGET | TILE_FLAG_PLATFORM;

// A tile where a collision may start an incident: nothing shows trouble there yet and it is no
// slope end, gate or spot (a countdown would paint over its picture for good).
bool allowsIncident(const SimTile* tile) {
    return tile && tile->getParam(TILE_PARAM_FLOOR_LEVEL).getInt() == 0 && !tile->hasFlag(kNoIncidentTiles);
}
}  // namespace

CharaObject* CharaObject::create(GameSpriteLayer* layer) { return makeObject<CharaObject>(layer); }

CharaObject::~CharaObject() {
    // Leaving the state takes down what the state put up (an incident's caption).
    if (state) state->onDestroy(this);
    if (CharaObject* partner = param(CHARA_PARAM_HIT_PARTNER).getPointer<CharaObject>()) {
        if (partner->param(CHARA_PARAM_HIT_PARTNER).getPointer<CharaObject>() == this) {
            partner->param(CHARA_PARAM_HIT_PARTNER).setPointer<CharaObject>(nullptr);
        }
    }
    if (GlobalParam* global = GlobalParam::s_pInstance) {
        Var& overflow = (*global)[GLOBAL_PARAM_OVERFLOW_CHARA];
        if (overflow.getType() == Var::TYPE_POINTER && overflow.getPointer<CharaObject>() == this) {
            overflow.setPointer<CharaObject>(nullptr);
        }
    }
    State::freeWaitPlace(this);
    State::releaseReserve(this);
    State::uncountWaiting(this);
    if (sprite) {
        sprite->stopAnimation();
        // From wherever it is drawn: a slope crossing may have moved it to another floor's band.
        sprite->removeFromParentAndCleanup(false);
        engine::assignRetained(sprite, static_cast<AnimationSprite*>(nullptr));
    }
    removeObjHit();
}

bool CharaObject::init(GameSpriteLayer* spriteLayer) {
    layer = spriteLayer;
    for (int slot : {CHARA_PARAM_PREV_TILE, CHARA_PARAM_TILE, CHARA_PARAM_NEXT_TILE, CHARA_PARAM_HIT_PARTNER,
                     CHARA_PARAM_SLOPE_TO}) {
        param(slot).setPointer<SimTile>(nullptr);
    }
    param(CHARA_PARAM_MOVE_DIR).setInt(State::SIM_DIR_NUM);
    for (int slot : {CHARA_PARAM_TURN_OFFSET, CHARA_PARAM_SPEED, CHARA_PARAM_SLOPE_SWITCH, CHARA_PARAM_SLOPE_RATE,
                     CHARA_PARAM_LANE_X, CHARA_PARAM_LANE_Z}) {
        param(slot).setFloat(0.0f);
    }
    engine::assignRetained(sprite, AnimationSprite::create("null.png"));
    param(CHARA_PARAM_COLOR).setInt(0);
    if (sprite) {
        sprite->setScale(kPictureScale);
        setAnchorPoint(kAnchor);
    }
    return true;
}

void CharaObject::setPosition(int x, int z) {
    setPosition(Vector3(static_cast<float>(x), position.y, static_cast<float>(z)));
}

void CharaObject::setPosition(const Vector3& p) {
    position = p;
    if (objHit) objHit->moved = true;
}

void CharaObject::onUpdate(float) {
    if (state) state->onMain(this);
    setZOrder();
}

void CharaObject::setZOrder() {
    // Where a passenger shows matters to its picture alone (batches of games show none).
    if (engine::Director::getInstance()->getRenderer().discardsPictures()) return;
    QuarterViewManager::getInstance()->calc(screenPosition, Vector3(position.x, 0.0f, position.z));
    screenPosition.y += (position.y - static_cast<float>(param(CHARA_PARAM_FLOOR).getInt())) * GameSpriteLayer::kFloorHeight;
    if (!sprite) return;
    // Called on the final sprite class, the call is direct: no load of the sprite's virtual table.
    sprite->setPosition(engine::Vec2(screenPosition.x, screenPosition.y));
    if (depthFrozen) return;
    if (engine::Node* parent = sprite->getParent()) parent->reorderChild(sprite, static_cast<int>(screenPosition.z));
}

void CharaObject::setAnchorPixcel(const Vector2& pixels) {
    if (sprite) sprite->setAnchor(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
}

void CharaObject::setAnchorPoint(const Vector2& anchor) {
    if (!sprite) return;
    const Vector2& size = sprite->getSize();
    setAnchorPixcel(Vector2(size.x * anchor.x, size.y * anchor.y));
}

void CharaObject::setTargetFloor(int floor) {
    if (sprite) sprite->setOpacity(floor == static_cast<int>(position.y) ? 255 : kOtherFloorOpacity);
}

engine::Node* CharaObject::getSprite() const { return sprite; }

void CharaObject::startAnimation(std::string_view name, int dir) {
    animationName = &internName(name);
    param(CHARA_PARAM_ANIME_DIR).setInt(dir);
    if (!sprite) return;
    sprite->loopAnimation(SimAnimation::getFileName(param(CHARA_PARAM_COLOR).getInt(), *animationName, dir));
    sprite->setFlip(static_cast<unsigned>(dir) < 2u);
}

void CharaObject::setVisible(bool visible) {
    if (sprite) sprite->setVisible(visible);
}

void CharaObject::createObjHit() {
    if (objHit) return;
    const ObjHitDt* description = getObjHitDt("chara_hit");
    if (!description) return;
    objHit = new ObjHit();
    objHit->setObjHitDt(*description);
    objHit->position = &position;
    objHit->owner = this;
    objHit->callback = &CharaObject::ObjHitCallback;
    objHit->moved = true;
    objHit->attribute = param(CHARA_PARAM_FLOOR).getInt() + 2;
    ObjHitManager::getInstance()->addObjHit(objHit);
}

void CharaObject::removeObjHit() {
    if (!objHit) return;
    if (ObjHitManager* hits = ObjHitManager::s_pInstance) hits->removeObjHit(objHit);
    delete objHit;
    objHit = nullptr;
}

void CharaObject::ObjHitCallback(void* owner, ObjHit*, ObjHit* other) {
    auto* self = static_cast<CharaObject*>(owner);
    auto* partner = static_cast<CharaObject*>(other->owner);
    if (self->collided) return;
    self->collided = true;  // one chance of an incident in a passenger's life
    GlobalParam& global = *GlobalParam::getInstance();
    const int rate = StageData::Param::getHitRate(global[GLOBAL_PARAM_STAGE].getInt());
    if (CMath_ios::rand(0, 100) > rate) return;
    if (self->param(CHARA_PARAM_MOVE_DIR).getInt() != State::getDirRev(partner->param(CHARA_PARAM_MOVE_DIR).getInt())) return;
    if (self->getStateName() != "walk" || partner->getStateName() != "walk") return;
    if (!allowsIncident(self->tileParam(CHARA_PARAM_TILE)) || !allowsIncident(partner->tileParam(CHARA_PARAM_TILE))) return;
    const char* incident = CMath_ios::rand(0, 100) >= 60 ? "slip" : "angry";
    self->changeStateRequest(incident);
    partner->changeStateRequest(incident);
    partner->collided = true;
    // The partner may have had a partner of its own: that one must not keep pointing at it, or it
    // reads a deleted passenger when it goes.
    if (CharaObject* earlier = partner->param(CHARA_PARAM_HIT_PARTNER).getPointer<CharaObject>()) {
        if (earlier->param(CHARA_PARAM_HIT_PARTNER).getPointer<CharaObject>() == partner) {
            earlier->param(CHARA_PARAM_HIT_PARTNER).setPointer<CharaObject>(nullptr);
        }
    }
    self->param(CHARA_PARAM_HIT_PARTNER).setPointer(partner);
    partner->param(CHARA_PARAM_HIT_PARTNER).setPointer(self);
}
