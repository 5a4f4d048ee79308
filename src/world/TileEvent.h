#pragma once
// Trouble on a tile: a quarrel (level 1) or a fall (level 2) starts the tile's countdown, which
// colours its floor while it runs (SimTile::onUpdate); clearing it sends the people in the quarrel
// or the fall on their way.

class SimTile;

namespace State {

// Raises the tile's TILE_PARAM_EVENT to `level` when that is higher; a countdown that was not
// running starts from 0 s and the tile joins the tile graph's event list. A raise from 1 to 2
// keeps the counted time. Nothing for a null tile.
void startTileCountDown(SimTile* tile, int level);

// Ends the tile's trouble at once: the event becomes 0 (the floor returns to level 0 on the tile's
// next update) and every object on the tile in "slip" or "angry" is asked to walk again.
void clearEvent(SimTile* tile);

}  // namespace State
