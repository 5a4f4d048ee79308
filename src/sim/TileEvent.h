#pragma once
// Starting trouble on a tile: a quarrel (level 1) or a fall (level 2) starts the tile's countdown,
// which colours its floor while it runs (SimTile::onUpdate).

class SimTile;

namespace State {

// Raises the tile's TILE_PARAM_EVENT to `level` when that is higher; a countdown that was not
// running starts from 0 s and the tile joins the tile graph's event list. A raise from 1 to 2
// keeps the counted time. Nothing for a null tile.
void startTileCountDown(SimTile* tile, int level);

}  // namespace State
