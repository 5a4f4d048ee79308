/*
 * Holds what a single tile does for itself: resetting, reading depths through borrowed pointers,
 * handing out waiting places and running its trouble countdown. The depth values belong to other
 * storage, and a tile without any points at a shared zero so that lookups need no null test. Wait
 * places are allocated when the first passenger is set, and the readers treat a missing block as
 * all free. The countdown changes the floor level, which is passed on to the ground picture if
 * there is one.
 */
#include "world/SimTile.h"

#include "math/CMath_ios.h"
#include "math/Direction.h"
#include "world/GroundPicture.h"
#include "world/SimTileData.h"
#include "world/TMXData.h"
#include "world/TargetIndex.h"

namespace {

// Where a tile without depths reads: every target index leads to offset 0 of a single zero.
constexpr float kNoDepth = 0.0f;
constexpr std::int32_t kNoDepthOffsets[TARGET_INDEX_MASK + 1] = {};

constexpr float kHalfCell = 0.5f;

// Trouble countdown: seconds at which the floor level rises, and when it stops counting.
constexpr float kLevel2Time = 10.0f;
constexpr float kLevel3Time = 15.0f;
constexpr float kLevel4Time = 20.0f;
constexpr float kCountDownEnd = 30.0f;

bool isWaitPlace(int lane, int place) {
    return lane >= 0 && lane < SimTile::WAIT_LANE_NUM && place >= 0 && place < SimTile::WAIT_PLACE_NUM;
}

// The level the countdown shows after `time` seconds, or -1 when it stays as it is. Levels only rise.
int raisedLevel(float time, int level) {
    // The highest level is tested first, so a long frame can skip levels: at 16 seconds a tile on
    // level 1 goes straight to 3.
    if (time >= kLevel4Time && level <= 3) return 4;
    if (time >= kLevel3Time && level <= 2) return 3;
    if (time >= kLevel2Time && level <= 1) return 2;
    if (time < kLevel2Time && level == 0) return 1;
    return -1;
}

}  // namespace

// The depth pointers have no initialisers of their own, so a new tile relies on clear to make them
// readable.
SimTile::SimTile() { clear(); }

SimTile::~SimTile() = default;

void SimTile::clear() {
    setPosition(VECTOR3_ZERO);
    groundBox_.halfX = kHalfCell;
    groundBox_.halfZ = kHalfCell;
    for (SimTile*& link : links_) link = nullptr;
    clearDepthStorage();
    for (Var& param : params_) param.setInt(0);
    getParam(TILE_PARAM_GROUP).setInt(-1);
    getParam(TILE_PARAM_INDEX).setInt(-1);
    getParam(TILE_PARAM_EVENT_TIME).setFloat(0.0f);
    objectChain_.unLink();
    waitPlaces_.reset();
    ground_ = nullptr;
}

void SimTile::clearDepthStorage() {
    setDepthStorage(&kNoDepth, kNoDepthOffsets);
    for (const float*& base : linkDepthBase_) base = &kNoDepth;
}

// Only the base pointers are copied; getLinkDepth adds this tile's own offsets to them. The copies
// go stale when links or depth storage change, so this has to run again afterwards.
void SimTile::takeLinkDepthStorage() {
    // Where there is no neighbour nothing reads; the tile's own depths there are valid memory to
    // point at, where &kNoDepth plus an offset would point anywhere.
    for (int dir = 0; dir < LINK_NUM; ++dir) linkDepthBase_[dir] = links_[dir] ? links_[dir]->depthBase_ : depthBase_;
}

void SimTile::setPosition(const Vector3& v) {
    position_ = v;
    groundBox_.centerX = v.x;
    groundBox_.centerZ = v.z;
}

int SimTile::getTargetIndex() const {
    return getTargetIndexBit(getParam(TILE_PARAM_GROUP).getInt(), getParam(TILE_PARAM_INDEX).getInt());
}

Vector2 SimTile::getFreeWaitIndex(int lane) const {
    if (lane == 0 || lane == 1) {
        for (int place = 0; place < WAIT_PLACE_NUM; ++place) {
            if (isFreeWaitIndex(lane, place)) return {static_cast<float>(lane), static_cast<float>(place)};
        }
    } else if (lane == 2) {
        // Both lanes fill evenly from the front: (0, 0), (1, 0), (0, 1), (1, 1) and so on.
        for (int place = 0; place < WAIT_PLACE_NUM; ++place) {
            for (int l = 0; l < WAIT_LANE_NUM; ++l) {
                if (isFreeWaitIndex(l, place)) return {static_cast<float>(l), static_cast<float>(place)};
            }
        }
    }
    // This is also a real place, so a caller that must know whether the tile is full has to check
    // it with isFreeWaitIndex.
    return VECTOR2_ZERO;
}

// A lane or place out of range also reads as free, because getWaitObject returns null for it.
bool SimTile::isFreeWaitIndex(int lane, int place) const { return getWaitObject(lane, place) == nullptr; }

Vector3 SimTile::getWaitPosition(int lane, int place) const {
    // Before turning, lane 0 lies at x -0.1 and lane 1 at 0.1, while places run backwards in steps
    // of 0.2: place 0 is at 0.4, place 4 at -0.4, and from place 5 on the queue reaches beyond the
    // cell.
    const Vector3 offset(lane != 0 ? 0.1f : -0.1f, 0.0f, 0.4f - 0.2f * static_cast<float>(place));
    Vector3 turned;
    CMath_ios::vectorTurn(turned, offset, State::getDir(getParam(TILE_PARAM_DIR).getInt()));
    return position_ + turned;
}

void SimTile::setWaitObject(CharaObject* passenger, int lane, int place) {
    if (!isWaitPlace(lane, place)) return;
    if (!waitPlaces_) waitPlaces_ = std::make_unique<WaitPlaces>();
    waitPlaces_->places[lane][place] = passenger;
}

void SimTile::removeWaitObject(int lane, int place) {
    if (waitPlaces_ && isWaitPlace(lane, place)) waitPlaces_->places[lane][place] = nullptr;
}

CharaObject* SimTile::getWaitObject(int lane, int place) const {
    return waitPlaces_ && isWaitPlace(lane, place) ? waitPlaces_->places[lane][place] : nullptr;
}

int SimTile::updateGoalNum() {
    int count = 0;
    for (int lane = 0; lane < WAIT_LANE_NUM; ++lane) {
        for (int place = 0; place < WAIT_PLACE_NUM; ++place) count += isFreeWaitIndex(lane, place) ? 0 : 1;
    }
    getParam(TILE_PARAM_WAIT_NUM).setInt(count);
    return count;
}

void SimTile::onUpdate(float dt) {
    const int event = getParam(TILE_PARAM_EVENT).getInt();
    const int level = getParam(TILE_PARAM_FLOOR_LEVEL).getInt();
    if (event == 0) {
        // The trouble is over: leave the event list, and show the plain floor again.
        if (SimTileData::s_pInstance) SimTileData::s_pInstance->removeEventTile(this);
        if (level != 0) setFloorLevel(0);
        return;
    }
    // Event 2 counts twice as fast, so level 2 comes after 5 real seconds instead of 10.
    const float time = getParam(TILE_PARAM_EVENT_TIME).getFloat() + (event == 2 ? 2.0f * dt : dt);
    getParam(TILE_PARAM_EVENT_TIME).setFloat(time);
    // From here on the level is not raised any more, but the tile stays on the event list until
    // its event becomes 0.
    if (time >= kCountDownEnd) return;
    const int raised = raisedLevel(time, level);
    if (raised >= 0) setFloorLevel(raised);
}

void SimTile::setFloorLevel(int level) {
    // The level is stored even without a ground picture, since onUpdate reads it back to decide
    // the next rise.
    getParam(TILE_PARAM_FLOOR_LEVEL).setInt(level);
    if (ground_) ground_->changeFloorPicture(TMXData::Object::getFloorFile(level));
}

std::size_t SimTile::getMemoryBytes() const { return sizeof(*this) + (waitPlaces_ ? sizeof(WaitPlaces) : 0); }

namespace State {

int simTile2SimDir(const SimTile* from, const SimTile* to) {
    return vector2SimDir(to->getPosition() - from->getPosition());
}

}  // namespace State
