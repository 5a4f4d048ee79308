#include "world/DepthTable.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

#include "world/SimTileData.h"

namespace {

using Cost = DepthTable::Cost;
constexpr Cost kTargetDepth = DepthTable::TARGET_COST;
constexpr Cost kStep = DepthTable::STEP_COST;
constexpr Cost kStepOntoTarget = DepthTable::STEP_ONTO_TARGET_COST;
constexpr Cost kUnreached = std::numeric_limits<Cost>::max();

using NodeLinks = std::array<std::int32_t, SimTile::LINK_NUM>;

// Node ids run floor by floor through blocks of this many cells square, row by row within a
// block: 4 × 4 depths fill a cache line, so most of a tile's neighbours keep their depths toward a
// target in the line of its own, where rows in storage order would put those ahead and behind a
// whole row away.
constexpr int kNodeBlock = 4;

// The walkable tiles as a compact graph: node ids block by block, links to walkable nodes only.
class WalkGraph {
public:
    std::vector<SimTile*> tiles;
    std::vector<NodeLinks> links;
    std::vector<Cost> entryCost;  // the step onto the node
    std::vector<std::int32_t> nodeOfTile;

    explicit WalkGraph(const SimTileData& world) : world_(world) {
        SimTile* const* all = world.getTiles();
        nodeOfTile.assign(world.getTileCount(), -1);
        for (std::size_t i = 0; i < nodeOfTile.size(); ++i) {
            if (all[i]) all[i]->clearDepthStorage();  // walkable tiles get their own below
        }
        const Vector3& size = world.getWorldSize();
        const int columns = static_cast<int>(size.x);
        const int floors = static_cast<int>(size.y);
        const int rows = static_cast<int>(size.z);
        for (int floor = 0; floor < floors; ++floor) {
            for (int blockRow = 0; blockRow < rows; blockRow += kNodeBlock) {
                for (int blockColumn = 0; blockColumn < columns; blockColumn += kNodeBlock) {
                    for (int row = blockRow; row < std::min(rows, blockRow + kNodeBlock); ++row) {
                        for (int column = blockColumn; column < std::min(columns, blockColumn + kNodeBlock); ++column) {
                            SimTile* tile = world.getTile(column, floor, row);
                            if (!tile || !tile->isWalkable()) continue;
                            nodeOfTile[world.getTileIndex(tile)] = static_cast<std::int32_t>(tiles.size());
                            tiles.push_back(tile);
                        }
                    }
                }
            }
        }
        links.resize(tiles.size());
        entryCost.resize(tiles.size());
        for (std::size_t node = 0; node < tiles.size(); ++node) {
            const SimTile* tile = tiles[node];
            entryCost[node] = tile->hasFlag(TILE_FLAG_TARGET) ? kStepOntoTarget : kStep;
            for (int d = 0; d < SimTile::LINK_NUM; ++d) {
                const SimTile* next = tile->getLink(d);
                links[node][std::size_t(d)] = next && next->isWalkable() ? nodeOf(next) : -1;
            }
        }
    }

    // The node of a walkable tile, -1 for any other.
    std::int32_t nodeOf(const SimTile* tile) const { return nodeOfTile[world_.getTileIndex(tile)]; }

private:
    const SimTileData& world_;
};

// Nodes waiting to be expanded, by cost. Every pending cost lies less than one ring ahead of the
// cost being expanded (a step adds at most 101), so each bucket holds one cost; one bit per bucket
// finds the next cost without visiting the empty buckets between (in hundredths, most are empty).
class BucketRing {
public:
    static constexpr Cost SIZE = 128;

    bool empty() const { return (occupied_[0] | occupied_[1]) == 0; }
    void push(Cost cost, std::int32_t node) {
        const Cost b = cost & (SIZE - 1);
        buckets_[b].push_back(node);
        occupied_[b >> 6] |= std::uint64_t(1) << (b & 63);
    }
    // The lowest pending cost from `from` on; the ring must not be empty.
    Cost next(Cost from) const {
        Cost position = from & (SIZE - 1);
        Cost ahead = 0;
        for (;;) {
            const std::uint64_t bits = occupied_[position >> 6] >> (position & 63);
            if (bits) return from + ahead + Cost(std::countr_zero(bits));
            const Cost skipped = 64 - (position & 63);
            ahead += skipped;
            position = (position + skipped) & (SIZE - 1);
        }
    }
    std::vector<std::int32_t>& bucket(Cost cost) { return buckets_[cost & (SIZE - 1)]; }
    void clear(Cost cost) {
        const Cost b = cost & (SIZE - 1);
        buckets_[b].clear();
        occupied_[b >> 6] &= ~(std::uint64_t(1) << (b & 63));
    }

private:
    std::array<std::vector<std::int32_t>, SIZE> buckets_;
    std::uint64_t occupied_[2] = {};
};
static_assert(BucketRing::SIZE > kStepOntoTarget);

// Shortest costs from a set of target nodes (Dijkstra's search with the ring as its queue). The
// targets start at the lowest cost of all, so no step ever enters them.
class Flood {
public:
    explicit Flood(const WalkGraph& graph) : graph_(graph), cost_(graph.tiles.size()) {}

    const std::vector<Cost>& run(const std::vector<std::int32_t>& targets) {
        cost_.assign(cost_.size(), kUnreached);
        for (std::int32_t node : targets) {
            cost_[std::size_t(node)] = kTargetDepth;
            ring_.push(kTargetDepth, node);
        }
        for (Cost current = kTargetDepth; !ring_.empty(); ring_.clear(current)) {
            current = ring_.next(current);
            const std::vector<std::int32_t>& bucket = ring_.bucket(current);
            for (std::size_t i = 0; i < bucket.size(); ++i) {
                const std::size_t node = std::size_t(bucket[i]);
                if (cost_[node] != current) continue;  // reached more cheaply since it was queued
                for (std::int32_t next : graph_.links[node]) {
                    if (next < 0) continue;
                    const Cost reached = current + graph_.entryCost[std::size_t(next)];
                    if (reached >= cost_[std::size_t(next)]) continue;
                    cost_[std::size_t(next)] = reached;
                    ring_.push(reached, next);
                }
            }
        }
        return cost_;
    }

private:
    const WalkGraph& graph_;
    std::vector<Cost> cost_;
    BucketRing ring_;
};

}  // namespace

void DepthTable::build(const SimTileData& world, const std::vector<Source>& sources) {
    const WalkGraph graph(world);
    const std::size_t nodes = graph.tiles.size();

    // One column per target index, in the order the targets were found.
    std::vector<int> indexOfColumn;
    std::vector<std::vector<std::int32_t>> targetsOfColumn;
    std::array<int, TARGET_INDEX_MASK + 1> columnOfIndex;
    columnOfIndex.fill(-1);
    for (const Source& source : sources) {
        const int index = source.targetIndex & TARGET_INDEX_MASK;
        if (columnOfIndex[std::size_t(index)] < 0) {
            columnOfIndex[std::size_t(index)] = static_cast<int>(indexOfColumn.size());
            indexOfColumn.push_back(index);
            targetsOfColumn.emplace_back();
        }
        const std::int32_t node = graph.nodeOf(source.tile);
        if (node >= 0) targetsOfColumn[std::size_t(columnOfIndex[std::size_t(index)])].push_back(node);
    }

    // Each column ends in one more node, 0 throughout, where every tile that cannot be walked reads:
    // then all tiles share the offsets, and a tile can read its neighbours' depths itself.
    const std::size_t columns = indexOfColumn.size();
    const std::size_t stride = nodes + 1;
    depths_.assign((columns + 1) * stride, 0.0f);
    for (int index = 0; index <= TARGET_INDEX_MASK; ++index) {
        const int column = columnOfIndex[std::size_t(index)];
        offsets_[index] = static_cast<std::int32_t>(std::size_t(column < 0 ? columns : column) * stride);
    }

    Flood flood(graph);
    for (std::size_t column = 0; column < columns; ++column) {
        const std::vector<Cost>& cost = flood.run(targetsOfColumn[column]);
        float* out = depths_.data() + column * stride;
        for (std::size_t node = 0; node < nodes; ++node) {
            out[node] = cost[node] == kUnreached ? 0.0f : DepthTable::depthOfCost(cost[node]);
        }
    }
    SimTile* const* all = world.getTiles();
    for (std::size_t i = 0; i < world.getTileCount(); ++i) {
        const std::int32_t node = graph.nodeOfTile[i];
        if (all[i]) all[i]->setDepthStorage(depths_.data() + (node < 0 ? nodes : std::size_t(node)), offsets_);
    }
    for (std::size_t i = 0; i < world.getTileCount(); ++i) {
        if (all[i]) all[i]->takeLinkDepthStorage();
    }
}

void DepthTable::clear() {
    depths_.clear();
    depths_.shrink_to_fit();
}

std::size_t DepthTable::getMemoryBytes() const { return depths_.capacity() * sizeof(float); }
