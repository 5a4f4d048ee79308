/*
 * Lets a tile's trouble level rise but not fall, so a quarrel reported after a fall returns early.
 */
#include "sim/TileEvent.h"

#include "world/SimTile.h"
#include "world/SimTileData.h"

namespace State {

void startTileCountDown(SimTile* tile, int level) {
    if (!tile) return;
    Var& event = tile->getParam(TILE_PARAM_EVENT);
    const int before = event.getInt();
    if (before >= level) return;
    event.setInt(level);
    // A raise from 1 to 2 skips this, so the tile is not listed twice.
    if (before == 0) {
        tile->getParam(TILE_PARAM_EVENT_TIME).setFloat(0.0f);
        SimTileData::getInstance()->addEventTile(tile);
    }
}

}  // namespace State
