#include "world/DepthTable.h"

#include <array>
#include <limits>

#include "world/SimTileData.h"

namespace {

using Cost = DepthTable::Cost;
constexpr Cost kTargetDepth = DepthTable::TARGET_COST;
constexpr Cost kStep = DepthTable::STEP_COST;
constexpr Cost kStepOntoTarget = DepthTable::STEP_ONTO_TARGET_COST;
constexpr Cost kUnreached = std::numeric_limits<Cost>::max();
// More buckets than the largest step, so a step never lands in the bucket being emptied.
constexpr std::size_t kBucketRing = kStepOntoTarget + 1;

using NodeLinks = std::array<std::int32_t, SimTile::LINK_NUM>;

// The walkable tiles as a compact graph: node ids in storage order, links to walkable nodes only.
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
            if (!all[i] || !all[i]->isWalkable()) continue;
            nodeOfTile[i] = static_cast<std::int32_t>(tiles.size());
            tiles.push_back(all[i]);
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

// Shortest costs from a set of target nodes, by a bucket queue (the steps cost 100 or 101, so the
// buckets of one ring hold every pending cost). The targets themselves are never entered.
class Flood {
public:
    explicit Flood(const WalkGraph& graph) : graph_(graph), cost_(graph.tiles.size()), stamp_(graph.tiles.size(), 0) {}

    const std::vector<Cost>& run(const std::vector<std::int32_t>& targets) {
        ++round_;
        cost_.assign(cost_.size(), kUnreached);
        std::size_t pending = 0;
        for (std::int32_t node : targets) {
            stamp_[std::size_t(node)] = round_;
            cost_[std::size_t(node)] = kTargetDepth;
            buckets_[kTargetDepth % kBucketRing].push_back(node);
            ++pending;
        }
        for (Cost current = kTargetDepth; pending > 0; ++current) {
            std::vector<std::int32_t>& bucket = buckets_[current % kBucketRing];
            for (std::size_t i = 0; i < bucket.size(); ++i, --pending) {
                const std::size_t node = std::size_t(bucket[i]);
                if (cost_[node] != current) continue;  // reached more cheaply since it was queued
                for (std::int32_t next : graph_.links[node]) {
                    if (next < 0 || stamp_[std::size_t(next)] == round_) continue;
                    const Cost reached = current + graph_.entryCost[std::size_t(next)];
                    if (reached >= cost_[std::size_t(next)]) continue;
                    cost_[std::size_t(next)] = reached;
                    buckets_[reached % kBucketRing].push_back(next);
                    ++pending;
                }
            }
            bucket.clear();
        }
        return cost_;
    }

private:
    const WalkGraph& graph_;
    std::vector<Cost> cost_;
    std::vector<std::uint32_t> stamp_;  // == round_: a target of the current flood
    std::uint32_t round_ = 0;
    std::array<std::vector<std::int32_t>, kBucketRing> buckets_;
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

    const std::size_t columns = indexOfColumn.size();
    depths_.assign((columns + 1) * nodes, 0.0f);
    for (int index = 0; index <= TARGET_INDEX_MASK; ++index) {
        const int column = columnOfIndex[std::size_t(index)];
        offsets_[index] = static_cast<std::int32_t>(std::size_t(column < 0 ? columns : column) * nodes);
    }

    Flood flood(graph);
    for (std::size_t column = 0; column < columns; ++column) {
        const std::vector<Cost>& cost = flood.run(targetsOfColumn[column]);
        float* out = depths_.data() + column * nodes;
        for (std::size_t node = 0; node < nodes; ++node) {
            out[node] = cost[node] == kUnreached ? 0.0f : DepthTable::depthOfCost(cost[node]);
        }
    }
    for (std::size_t node = 0; node < nodes; ++node) graph.tiles[node]->setDepthStorage(depths_.data() + node, offsets_);
}

void DepthTable::clear() {
    depths_.clear();
    depths_.shrink_to_fit();
}

std::size_t DepthTable::getMemoryBytes() const { return sizeof(*this) + depths_.capacity() * sizeof(float); }
