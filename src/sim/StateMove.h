#pragma once
// The helpers every passenger state shares: state requests, tile bookkeeping from the position,
// the choice of the next tile by the depth field, one frame's step along the grid, and the tests
// that hand a passenger to "gate", "goal" or "slope".

#include <string>

#include "math/Vector.h"
#include "world/SimTileData.h"

class BaseObject;
class CharaObject;
class SimTile;

namespace State {

// The change happens when the object manager applies the frame's requests.
void changeStateRequest(BaseObject* object, const std::string& name);
// Requests and switches at once.
void changeState(BaseObject* object, const std::string& name);

// The tile under a point (each coordinate rounded by +0.5 and truncation), or null; `likely` is
// a tile the caller expects there, found faster. Inline: walkers look ahead every frame.
inline SimTile* getTile(const Vector3& p, SimTile* likely = nullptr) {
    return SimTileData::getInstance()->getTileAt(p, likely);
}
// True when p lies in the grid (floats compared, no rounding).
bool isArea(const Vector3& p);

// CHARA_PARAM_TILE and CHARA_PARAM_PREV_TILE and the tiles' object chains, from the position.
void setCurrentTile(CharaObject* chara);
// Chooses CHARA_PARAM_NEXT_TILE and CHARA_PARAM_MOVE_DIR (keeping them while the passenger has not
// come close enough to the target tile, unless forced, and while it stands on the tile they were
// chosen on).
void setTargetTile(CharaObject* chara, bool force);
// Adds this frame's step toward CHARA_PARAM_NEXT_TILE to `move`.
void moveTargetTile(Vector3& move, CharaObject* chara);
void addPosition(CharaObject* chara, const Vector3& move);

// Each requests its state and gives true when the passenger is where that state starts.
bool changeStateGate(CharaObject* chara);
bool changeStateGoal(CharaObject* chara);
bool changeStateSlope(CharaObject* chara);

// One straight step of CHARA_PARAM_SPEED × dt toward a point; true (and no move) when the point is
// within that step.
bool moveToward(CharaObject* chara, const Vector3& point);

}  // namespace State
