#pragma once
// One cell of the station on one floor: its attributes, its links to the neighbours it can be
// walked to, its walking distance toward every target, the objects standing on it, the waiting
// places of a target tile and its trouble countdown.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/SlotPlaces.h"
#include "core/Var.h"
#include "math/AABB.h"
#include "math/List.h"
#include "math/Vector.h"

class CharaObject;
class GroundPicture;

enum TileParamSlot {
    TILE_PARAM_FLAG = 0,          // int: attribute bits (TILE_FLAG_*)
    TILE_PARAM_GROUP = 3,         // int: group of a rail or target; running number of a slope
    TILE_PARAM_DIR = 4,           // int: rising direction of a slope, facing of a target, 4 on rails
    TILE_PARAM_INDEX = 5,         // int: index of a target within its group
    TILE_PARAM_SLOPE_BOTTOM = 6,  // pointer: the foot of this tile's slope
    TILE_PARAM_SLOPE_TOP = 7,     // pointer: the landing of this tile's slope
    TILE_PARAM_RESERVE = 8,       // int: passengers that have chosen this target
    TILE_PARAM_WAIT_NUM = 9,      // int: passengers waiting here
    TILE_PARAM_FLOOR_LEVEL = 10,  // int: floor picture level 0..4
    TILE_PARAM_EVENT = 16,        // int: trouble countdown: 0 none, 1 running, 2 double speed
    TILE_PARAM_EVENT_TIME = 17,   // float: seconds counted by the countdown
    TILE_PARAM_NUM = 18,
};

enum TileFlag {
    TILE_FLAG_WALK = 0x001,
    TILE_FLAG_FLOOR = 0x002,
    TILE_FLAG_SLOPE = 0x004,      // foot of a slope rising in the tile's direction
    TILE_FLAG_SLOPE_TOP = 0x008,  // landing of a slope
    TILE_FLAG_TARGET = 0x010,     // platform waiting spot or exit
    TILE_FLAG_PLATFORM = 0x020,   // a target whose group has a rail
    TILE_FLAG_RAIL = 0x040,
    TILE_FLAG_RAIL_START = 0x080,
    TILE_FLAG_RAIL_STOP = 0x100,
    TILE_FLAG_RAIL_END = 0x200,
};

// Target indices run 0..255; a depth lookup masks with this.
inline constexpr int TARGET_INDEX_MASK = 0xFF;

class alignas(64) SimTile {
public:
    static constexpr int LINK_NUM = 4;
    static constexpr int WAIT_LANE_NUM = 2;
    static constexpr int WAIT_PLACE_NUM = 16;

    // From the start of a tile (tiles start on a cache line): the bytes a walker standing on it
    // reads (every frame: position, links, the attribute bits, the floor level and a slope's ends;
    // on its first choice there: the depth tables), two lines, so that a crowd's tiles take as
    // little of the caches as they can.
    static constexpr std::size_t kWalkerReadBytes = 128;

    SimTile();
    SimTile(const SimTile&) = delete;
    SimTile& operator=(const SimTile&) = delete;
    virtual ~SimTile();

    // Back to the defaults: at the origin, no links, depth 0 everywhere, default parameters, out of
    // any object chain, every wait place free, no ground picture.
    void clear();

    // Sets the position (column, floor, row) and the ground box centre.
    void setPosition(const Vector3& v);
    const Vector3& getPosition() const { return position_; }
    bool isAt(int column, int floor, int row) const {
        return position_.x == static_cast<float>(column) && position_.y == static_cast<float>(floor) &&
               position_.z == static_cast<float>(row);
    }
    const AABB2D& getGroundBox() const { return groundBox_; }

    Var& getParam(int slot) { return params_[kPlaceOfSlot[std::size_t(slot)]]; }
    const Var& getParam(int slot) const { return params_[kPlaceOfSlot[std::size_t(slot)]]; }
    int getFlag() const { return getParam(TILE_PARAM_FLAG).getInt(); }
    bool hasFlag(int bits) const { return (getFlag() & bits) != 0; }
    bool isWalkable() const { return hasFlag(TILE_FLAG_WALK); }
    // The target index of a target tile, from its group and its index within the group.
    int getTargetIndex() const;

    // The neighbour linked in a direction 0..3, or null.
    SimTile* getLink(int dir) const { return links_[dir]; }
    void setLink(int dir, SimTile* tile) { links_[dir] = tile; }

    // Walking distance toward a target index: 1 on the target, 0 when it cannot be reached.
    float getDepth(int targetIndex) const { return depthBase_[depthOffset_[targetIndex & TARGET_INDEX_MASK]]; }
    // The depth of the neighbour in a direction 0..3 toward a target index, read without touching
    // the neighbour (a walker compares its neighbours' depths on each tile it comes to). The
    // neighbour must be linked: where none is, this reads the tile's own depth.
    float getLinkDepth(int dir, int targetIndex) const {
        return linkDepthBase_[dir][depthOffset_[targetIndex & TARGET_INDEX_MASK]];
    }
    // Where this tile's depths are read (set by the tile graph when it builds the depths).
    void setDepthStorage(const float* base, const std::int32_t* offsets) {
        depthBase_ = base;
        depthOffset_ = offsets;
    }
    // Copies where the linked neighbours read their depths; every tile of the world must have its
    // storage already, all with the same offsets.
    void takeLinkDepthStorage();
    // Back to depth 0 toward every target.
    void clearDepthStorage();

    // The head of the chain of objects standing on the tile; objects are added right after it.
    List* getObjectChain() { return &objectChain_; }

    // A free wait place as (lane, place): lane 0 or 1 searches that lane, lane 2 both lanes place by
    // place. (0, 0) when none is free.
    Vector2 getFreeWaitIndex(int lane) const;
    bool isFreeWaitIndex(int lane, int place) const;
    // The world position of a wait place: lanes side by side, places in the facing direction.
    Vector3 getWaitPosition(int lane, int place) const;
    void setWaitObject(CharaObject* passenger, int lane, int place);
    void removeWaitObject(int lane, int place);
    CharaObject* getWaitObject(int lane, int place) const;
    // Counts the occupied wait places into TILE_PARAM_WAIT_NUM and returns the count.
    int updateGoalNum();

    void setGroundObject(GroundPicture* ground) { ground_ = ground; }
    GroundPicture* getGroundObject() const { return ground_; }

    // Advances the trouble countdown and shows its level on the floor picture.
    void onUpdate(float dt);

    // Bytes held by the tile, its wait places included.
    std::size_t getMemoryBytes() const;

private:
    struct WaitPlaces {
        CharaObject* places[WAIT_LANE_NUM][WAIT_PLACE_NUM] = {};
    };

    void setFloorLevel(int level);

    // What a walker reads every frame first, in the tile's first two lines; the rest after it.
    Vector3 position_;
    SimTile* links_[LINK_NUM] = {};
    const std::int32_t* depthOffset_;
    const float* linkDepthBase_[LINK_NUM] = {};
    static constexpr int kPlacedFirst[] = {TILE_PARAM_FLAG, TILE_PARAM_FLOOR_LEVEL, TILE_PARAM_SLOPE_BOTTOM,
                                           TILE_PARAM_SLOPE_TOP, TILE_PARAM_GROUP, TILE_PARAM_INDEX};
    static constexpr auto kPlaceOfSlot = slotPlaces<TILE_PARAM_NUM>(kPlacedFirst);
    static_assert(eachSlotHasItsOwnPlace(kPlaceOfSlot), "every slot has a place of its own");
    Var params_[TILE_PARAM_NUM];
    const float* depthBase_;
    AABB2D groundBox_;
    List objectChain_;
    // Only target tiles are waited on, so the places are allocated on first use.
    std::unique_ptr<WaitPlaces> waitPlaces_;
    GroundPicture* ground_ = nullptr;
};

namespace State {

// The direction code from one tile toward another (height included, so a step between floors can
// give 4).
int simTile2SimDir(const SimTile* from, const SimTile* to);

}  // namespace State
