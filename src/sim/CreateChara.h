#pragma once
// Making a passenger: the only way one enters the station.

#include "math/Vector.h"

class CharaObject;
class GameSpriteLayer;

namespace State {

// A passenger of clothes `color` bound for `targetIndex`, standing at `position`, handed to the
// object manager (which starts "init" at once) and holding a reservation of its destination.
// Null, and nothing made, when no tile lies under the position.
CharaObject* createChara(GameSpriteLayer* layer, const Vector3& position, int color, int targetIndex);

}  // namespace State
