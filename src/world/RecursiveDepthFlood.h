#pragma once
// The depth flood written as the plain recursive label-correcting search: a target sets its own
// depth and floods each walkable neighbour that it reaches more cheaply than before, recursing for
// the first three directions and looping for the last. It re-visits tiles often and recurses as
// deep as the longest path, so it only serves as the reference that the tile graph's own search
// is checked and measured against, on small maps.

#include <vector>

class SimTileData;

namespace RecursiveDepthFlood {

// Entries per tile in the result: one per target index.
inline constexpr int TARGET_INDEX_NUM = 256;

// The depth of every tile (storage order) toward every target index, as
// result[tile * TARGET_INDEX_NUM + targetIndex]. Takes a linked and numbered tile graph (after
// createLink and replaceFlag) and indexes its targets in scan order as createDepth does; the
// tiles are not changed.
std::vector<float> run(const SimTileData& world);

}  // namespace RecursiveDepthFlood
