/*
 * Raises a tile's event level, or resets it to 0 and asks the slipping or angry objects on the
 * tile to walk again.
 */
#include "world/TileEvent.h"

#include "world/BaseObject.h"
#include "world/SimTile.h"
#include "world/SimTileData.h"

namespace State {

void startTileCountDown(SimTile* tile, int level) {
    if (!tile) return;
    Var& event = tile->getParam(TILE_PARAM_EVENT);
    const int before = event.getInt();
    // An equal or lower level changes nothing. A rise from 1 to 2 keeps the time already counted
    // and does not list the tile again.
    if (before >= level) return;
    event.setInt(level);
    if (before == 0) {
        tile->getParam(TILE_PARAM_EVENT_TIME).setFloat(0.0f);
        SimTileData::getInstance()->addEventTile(tile);
    }
}

void clearEvent(SimTile* tile) {
    if (!tile) return;
    tile->getParam(TILE_PARAM_EVENT).setInt(0);
    // Only world objects stand in a tile's chain.
    for (List* node = tile->getObjectChain()->getNext(); node; node = node->getNext()) {
        auto* object = static_cast<BaseObject*>(node);
        const std::string& state = object->getStateName();
        if (state == "slip" || state == "angry") object->changeStateRequest("walk");
    }
}

}  // namespace State
