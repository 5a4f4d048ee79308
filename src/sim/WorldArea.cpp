/*
 * Checks a world point against the grid size that SimTileData holds at the moment of the call.
 */
#include "sim/WorldArea.h"

#include "world/SimTileData.h"

namespace State {

bool isArea(const Vector3& p) {
    const Vector3& size = SimTileData::getInstance()->getWorldSize();
    return p.x >= 0.0f && p.x < size.x && p.y >= 0.0f && p.y < size.y && p.z >= 0.0f && p.z < size.z;
}

}  // namespace State
