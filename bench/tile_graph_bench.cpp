// Building a station's tile graph (tiles, links, slope numbers, targets and depths, exit weights)
// on synthetic stations: a lattice of walkable corridors on every floor, slopes between the
// floors, and target groups laid out as rows of waiting spots. Reports the tile graph's memory.
// The depth search is also measured side by side with the plain recursive flood, on a map small
// enough for that one to finish.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/tmx/TMXMap.h"
#include "world/RecursiveDepthFlood.h"
#include "world/SimTileData.h"
#include "world/TMXObject.h"

namespace {

struct StationShape {
    int side;  // columns and rows
    int floors;
    int groups;
    int targetsPerGroup;
};

constexpr int kCorridorEvery = 6;  // one walkable row and column in six
constexpr int kWalk = 1, kTarget = 65, kSlopeRight = 122;

bool onCorridor(int column, int row, int side) {
    const bool inside = column > 0 && row > 0 && column < side - 1 && row < side - 1;
    return inside && (column % kCorridorEvery == 2 || row % kCorridorEvery == 2);
}

// The "flag" codes of one floor: corridors; four slopes up to the next floor near the bottom rows;
// the groups whose number modulo the floor count is this floor, each a row of targets.
std::vector<std::uint32_t> floorCodes(const StationShape& shape, int floor) {
    const int side = shape.side;
    std::vector<std::uint32_t> codes(std::size_t(side) * std::size_t(side), 0);
    const auto at = [&](int column, int row) -> std::uint32_t& { return codes[std::size_t(column + side * row)]; };
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) at(column, row) = onCorridor(column, row, side) ? kWalk : 0;
    }
    if (floor + 1 < shape.floors) {
        for (int k = 0; k < 4; ++k) {
            const int row = 2 + kCorridorEvery * (side / kCorridorEvery - 2 - k);
            const int column = 3 + (side / 5) * k + 3 * floor;
            if (onCorridor(column, row, side) && onCorridor(column + 2, row, side)) at(column, row) = kSlopeRight;
        }
    }
    for (int group = floor; group < shape.groups; group += shape.floors) {
        const int row = 2 + kCorridorEvery * (1 + group / shape.floors);
        for (int i = 0; i < shape.targetsPerGroup; ++i) {
            at(side / 4 + i, row) = std::uint32_t(kTarget + 4 * group + (group % 4));
        }
    }
    return codes;
}

std::vector<TMXObject*> stationMaps(const StationShape& shape) {
    std::vector<TMXObject*> maps;
    for (int floor = 0; floor < shape.floors; ++floor) {
        auto map = std::make_unique<engine::TMXMap>();
        map->columns = map->rows = shape.side;
        map->tileWidth = 64;
        map->tileHeight = 32;
        engine::TMXLayerData layer;
        layer.name = "flag";
        layer.width = layer.height = shape.side;
        layer.gids = floorCodes(shape, floor);
        layer.flips.assign(layer.gids.size(), 0);
        map->layers.push_back(std::move(layer));
        maps.push_back(TMXObject::createWithMap(std::move(map)));
    }
    return maps;
}

// One benchmark's station: its maps, made once, and the tile graph, deleted at the end.
class BenchStation {
public:
    explicit BenchStation(const benchmark::State& state)
        : world(*SimTileData::getInstance()),
          shape_{int(state.range(0)), int(state.range(1)), int(state.range(2)), int(state.range(3))},
          maps_(stationMaps(shape_)) {}
    ~BenchStation() {
        SimTileData::deleteInstance();
        engine::AutoreleasePool::current().clear();
    }
    BenchStation(const BenchStation&) = delete;
    BenchStation& operator=(const BenchStation&) = delete;

    void buildUpToLinks() {
        world.createWorld(Vector3(float(shape_.side), float(shape_.floors), float(shape_.side)));
        for (int floor = 0; floor < shape_.floors; ++floor) world.createTiles(maps_[std::size_t(floor)], "flag", floor);
        world.createLink();
        world.replaceFlag();
    }

    void report(benchmark::State& state) const {
        std::size_t walkable = 0;
        for (std::size_t i = 0; i < world.getTileCount(); ++i) walkable += world.getTiles()[i]->isWalkable() ? 1 : 0;
        state.counters["walkable"] = double(walkable);
        state.counters["memory_MB"] = double(world.getMemoryBytes()) / double(1 << 20);
    }

    SimTileData& world;

private:
    StationShape shape_;
    std::vector<TMXObject*> maps_;
};

// createWorld through createExit2ExitLot as a game scene builds its station, with the depth step given.
template <class DepthStep>
void buildTileGraph(benchmark::State& state, DepthStep depthStep) {
    BenchStation station(state);
    for (auto _ : state) {
        station.buildUpToLinks();
        depthStep(station.world);
        station.world.createExit2ExitLot();
        station.world.updateExits();
    }
    station.report(state);
}

void BM_BuildTileGraph(benchmark::State& state) {
    buildTileGraph(state, [](SimTileData& world) {
        world.createDepth();
        benchmark::DoNotOptimize(world.getTile(2, 0, 2)->getDepth(0));
    });
}

// The same build with the plain recursive flood in place of the depth step (the memory counter
// then leaves out the depths, which that flood keeps to itself).
void BM_BuildTileGraphRecursiveFlood(benchmark::State& state) {
    buildTileGraph(state, [](SimTileData& world) {
        const std::vector<float> depths = RecursiveDepthFlood::run(world);
        benchmark::DoNotOptimize(depths.data());
    });
}

// The depth step alone, by the tile graph's search and by the recursive flood.
void BM_DepthSearch(benchmark::State& state) {
    BenchStation station(state);
    station.buildUpToLinks();
    for (auto _ : state) {
        station.world.createDepth();
        benchmark::DoNotOptimize(station.world.getTile(2, 0, 2)->getDepth(0));
    }
}

void BM_DepthRecursiveFlood(benchmark::State& state) {
    BenchStation station(state);
    station.buildUpToLinks();
    for (auto _ : state) {
        const std::vector<float> depths = RecursiveDepthFlood::run(station.world);
        benchmark::DoNotOptimize(depths.data());
    }
}

// side, floors, groups, targets per group. The recursive flood only finishes on the small maps.
#define STATION_SIZES Args({128, 8, 14, 9})->Args({64, 8, 5, 8})
#define SMALL_STATIONS Args({32, 2, 4, 4})->Args({48, 2, 6, 6})->Args({64, 2, 8, 6})
BENCHMARK(BM_BuildTileGraph)->STATION_SIZES->SMALL_STATIONS->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildTileGraphRecursiveFlood)->SMALL_STATIONS->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DepthSearch)->STATION_SIZES->SMALL_STATIONS->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DepthRecursiveFlood)->SMALL_STATIONS->Unit(benchmark::kMillisecond);

}  // namespace
