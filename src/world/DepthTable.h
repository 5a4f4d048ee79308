#pragma once
// The walking distance ("depth") of every walkable tile toward every target, and where each tile
// reads it.
//
// A depth counts the steps from the tile to the target along the tiles' links: the target itself
// is 1, every step adds 1, a step onto another target tile 1.01 (so passengers keep off other
// waiting spots), and a tile that cannot reach the target has 0.
//
// Layout: most of a station is not walkable and would only hold zeros, so only walkable tiles own
// depths. They are stored one column per target index present on the map, each column holding
// the walkable tiles floor by floor in blocks of 4 × 4 cells; an extra zero column answers every
// other index. A tile reads base[offsets[targetIndex]]: walkable tiles point into the columns, all
// others at one shared zero. Neighbouring tiles' depths toward one target lie close together,
// which is what a passenger choosing its next step reads.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/SimTile.h"

class SimTileData;

class DepthTable {
public:
    // Depths are counted in whole hundredths, so that sums are exact and a tile gets the same value
    // whichever way a search reached it; they become floats only when stored.
    using Cost = std::uint32_t;
    static constexpr Cost TARGET_COST = 100;
    static constexpr Cost STEP_COST = 100;
    static constexpr Cost STEP_ONTO_TARGET_COST = 101;
    static float depthOfCost(Cost cost) { return static_cast<float>(cost) / 100.0f; }

    // A target tile that a flood starts from. Several tiles may share one index (an overfull
    // group's last entry): each is then a target of that index.
    struct Source {
        int targetIndex;
        SimTile* tile;
    };

    // Computes every depth toward the targets and points every tile of the world at its own (0 for
    // tiles that cannot be walked), and at its neighbours'.
    void build(const SimTileData& world, const std::vector<Source>& sources);
    // Frees the depths; the tiles must be cleared or deleted along with it.
    void clear();
    // Bytes of the depths (the table itself is part of its owner).
    std::size_t getMemoryBytes() const;

private:
    std::vector<float> depths_;
    std::int32_t offsets_[TARGET_INDEX_MASK + 1] = {};
};
