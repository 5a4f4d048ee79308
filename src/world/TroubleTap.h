#pragma once
// Which trouble a tap on the station means. A finger lifted on the drawn floor of a troubled tile,
// on the picture of a passenger quarrelling or fallen there, or within a few points of either,
// means that tile; when several are in reach the nearest wins, and a tap far from any trouble
// means none. Only the shown floor and the one above it are looked at.

#include "engine/base/Types.h"

class GameSpriteLayer;
class SimTile;

namespace TroubleTap {

// How far off a floor or a picture a tap still counts, in design points.
inline constexpr float kReach = 12.0f;

// The troubled tile the tap at `finger` (design space) means, or null.
SimTile* find(const GameSpriteLayer& layer, const engine::Vec2& finger);

}  // namespace TroubleTap
