/*
 * Scans the tiles in storage order, gives each target an index within its group and at once floods
 * its cost outward through the links. All floods write into one cost table, a row of target
 * indices per tile, and the finished costs are turned into depths at the end. Numbering and
 * flooding are interleaved, so a flood can meet targets that have no index yet.
 */
#include "world/RecursiveDepthFlood.h"

#include <cstdint>

#include "world/SimTileData.h"
#include "world/TargetIndex.h"

namespace RecursiveDepthFlood {

namespace {

using Cost = DepthTable::Cost;

class Flood {
public:
    explicit Flood(const SimTileData& world)
        : world_(world),
          cost_(world.getTileCount() * TARGET_INDEX_NUM, 0),
          indexInGroup_(world.getTileCount(), -1) {}

    std::vector<float> run() {
        bool taken[SimTileData::TARGET_GROUP_MAX][SimTileData::TARGET_TILE_MAX] = {};
        SimTile* const* tiles = world_.getTiles();
        for (std::size_t i = 0; i < world_.getTileCount(); ++i) {
            const SimTile* tile = tiles[i];
            if (!tile || !tile->hasFlag(TILE_FLAG_TARGET)) continue;
            const int group = tile->getParam(TILE_PARAM_GROUP).getInt();
            if (group < 0 || group >= SimTileData::TARGET_GROUP_MAX) continue;
            // Takes the first free index of the group. The search stops at TARGET_COUNTED, so once
            // the lower indices are used up, further targets of the group share that last one.
            int index = 0;
            while (index < SimTileData::TARGET_COUNTED && taken[group][index]) ++index;
            taken[group][index] = true;
            indexInGroup_[i] = index;
            setDepth(tile, getTargetIndexBit(group, index), DepthTable::TARGET_COST);
        }
        std::vector<float> depths(cost_.size());
        // A cost of 0 means the tile was never reached and stays depth 0 instead of going through
        // the conversion.
        for (std::size_t i = 0; i < cost_.size(); ++i) depths[i] = cost_[i] ? DepthTable::depthOfCost(cost_[i]) : 0.0f;
        return depths;
    }

private:
    Cost& cost(const SimTile* tile, int targetIndex) {
        return cost_[world_.getTileIndex(tile) * TARGET_INDEX_NUM + std::size_t(targetIndex)];
    }

    // The target index the tile has been given so far (a target not reached yet by the scan has
    // none that any flood uses).
    int ownTargetIndex(const SimTile* tile) const {
        return getTargetIndexBit(tile->getParam(TILE_PARAM_GROUP).getInt(), indexInGroup_[world_.getTileIndex(tile)]);
    }

    void setDepth(const SimTile* tile, int targetIndex, Cost x) {
        for (;;) {
            cost(tile, targetIndex) = x;
            const SimTile* last = nullptr;
            Cost lastCost = 0;
            for (int d = 0; d < SimTile::LINK_NUM; ++d) {
                const SimTile* next = tile->getLink(d);
                if (!next || !next->isWalkable()) continue;
                const bool target = next->hasFlag(TILE_FLAG_TARGET);
                // A target flooding its own index must keep TARGET_COST, so tiles holding that
                // same index are never overwritten by a step onto them.
                if (target && ownTargetIndex(next) == targetIndex) continue;
                const Cost known = cost(next, targetIndex);
                // Zero marks an unreached tile, so it must not count as cheap. Skipping tiles
                // already reached cheaply enough is what keeps the flood from circling for ever.
                if (known > 0 && known <= x + DepthTable::STEP_COST) continue;
                const Cost reached = x + (target ? DepthTable::STEP_ONTO_TARGET_COST : DepthTable::STEP_COST);
                if (d < SimTile::LINK_NUM - 1) {
                    setDepth(next, targetIndex, reached);
                } else {
                    // The last direction is only remembered, because tile and x are still in use
                    // until the link loop ends; the outer loop then continues from it without a
                    // deeper call.
                    last = next;
                    lastCost = reached;
                }
            }
            if (!last) return;
            tile = last;
            x = lastCost;
        }
    }

    const SimTileData& world_;
    std::vector<Cost> cost_;
    std::vector<int> indexInGroup_;
};

}  // namespace

std::vector<float> run(const SimTileData& world) { return Flood(world).run(); }

}  // namespace RecursiveDepthFlood
