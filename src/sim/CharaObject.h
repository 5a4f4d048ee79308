#pragma once
// A passenger: an animated sprite on one floor, the simulation slots its states share, and for
// some a collision shape whose head-on contacts start a quarrel or a fall. Owned by the object
// manager; made only by State::createChara.
//
// Whatever holds a passenger lets go of it when it is deleted: its tile's object chain, its wait
// place, its reservation and waiting count, its collision partner, the overflow mark and an
// incident's caption.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/InternedName.h"
#include "core/SlotPlaces.h"
#include "core/Var.h"
#include "engine/base/BlockPool.h"
#include "math/Vector.h"
#include "sim/CharaParam.h"
#include "world/BaseObject.h"

class AnimationSprite;
class ObjHit;
class SimTile;

// Pooled: the crowd's walk goes through the passengers in the order they were made, and packed
// together it strides over only their own memory. Each starts on a cache line, so what a walker's
// frame reads (the first 184 bytes) takes three lines, never four.
class alignas(64) CharaObject final : public BaseObject, public engine::PoolAllocated<CharaObject> {
public:
    static CharaObject* create(GameSpriteLayer* layer);
    ~CharaObject() override;
    bool init(GameSpriteLayer* spriteLayer);

    void setPosition(int x, int z) override;
    void setPosition(const Vector3& p) override;
    // The state's frame, then the sprite's place and depth.
    void onUpdate(float dt) override;
    // Projects the ground point, raises it by the height above the drawn floor and, unless the
    // depth is frozen, re-sorts the sprite. Nothing in a run that shows no pictures: the screen
    // position is then left as it was.
    void setZOrder() override;
    void setAnchorPixcel(const Vector2& pixels) override;
    void setAnchorPoint(const Vector2& anchor) override;
    // Full opacity on the shown floor, half elsewhere; visibility is left alone (a boarded
    // passenger stays hidden).
    void setTargetFloor(int floor) override;
    engine::Node* getSprite() const override;

    // Starts the named animation facing `dir`; nothing when both are unchanged. Inline: every
    // walker asks every frame, and a name known where it is asked compares in a few instructions.
    void setAnimation(std::string_view name, int dir) {
        if (dir == param(CHARA_PARAM_ANIME_DIR).getInt() && name == *animationName) return;
        startAnimation(name, dir);
    }
    const std::string& getAnimationName() const { return *animationName; }
    AnimationSprite* getAnimationSprite() const { return sprite; }
    void setVisible(bool visible);

    void createObjHit();
    void removeObjHit();
    ObjHit* getObjHit() const { return objHit; }
    // A contact reported by the collision pass (owner is the passenger).
    static void ObjHitCallback(void* owner, ObjHit* mine, ObjHit* other);

    Var& param(int slot) { return params[kPlaceOfSlot[std::size_t(slot)]]; }
    const Var& param(int slot) const { return params[kPlaceOfSlot[std::size_t(slot)]]; }
    SimTile* tileParam(int slot) const { return param(slot).getPointer<SimTile>(); }

    // In what the base leaves free after its last member: every frame reads depthFrozen.
    bool collided = false;
    bool depthFrozen = false;
    // The tile the next tile was last chosen on (null before the first choice): walkers on it
    // skip the choice, and the neighbours' depths it reads, which a crowd too large for the caches
    // brings in from memory.
    const SimTile* nextChosenOn = nullptr;

private:
    void startAnimation(std::string_view name, int dir);

    // In the order every frame of a walker reads them, right after the base's own (the slots
    // placed first included); whatever only some states read comes after the slots.
    AnimationSprite* sprite = nullptr;  // retained
    ObjHit* objHit = nullptr;           // owned
    const std::string* animationName = &internName("");  // interned
    // Where each slot is kept: the ones a walker reads every frame first, side by side (two or
    // three cache lines rather than four or five across the whole array), then the ones a slope
    // crossing reads every frame, then the rest in order.
    static constexpr int kPlacedFirst[] = {
        CHARA_PARAM_TILE,        CHARA_PARAM_NEXT_TILE,      CHARA_PARAM_MOVE_DIR,
        CHARA_PARAM_TURN_OFFSET, CHARA_PARAM_TARGET,         CHARA_PARAM_SPEED,
        CHARA_PARAM_ANIME_DIR,   CHARA_PARAM_FLOOR,          CHARA_PARAM_PHASE,
        CHARA_PARAM_STATE_WORK,  CHARA_PARAM_SLOPE_TO,       CHARA_PARAM_SLOPE_SWITCH,
        CHARA_PARAM_SLOPE_RATE,  CHARA_PARAM_SLOPE_SWITCHED, CHARA_PARAM_LANE_X,
        CHARA_PARAM_LANE_Z};
    static constexpr auto kPlaceOfSlot = slotPlaces<CHARA_PARAM_NUM>(kPlacedFirst);
    static_assert(eachSlotHasItsOwnPlace(kPlaceOfSlot), "every slot has a place of its own");
    Var params[CHARA_PARAM_NUM];

public:
    // The target tile whose TILE_PARAM_RESERVE this passenger holds, or null.
    SimTile* reservedTile = nullptr;
    // The spot whose waiting count includes this passenger, or null.
    SimTile* countedSpot = nullptr;
    Vector3 destPoint;
};
