// Building the tile graph of the real stations from the generated map files, as a station scene
// does once when it starts (createWorld through updateExits). The maps are loaded once, outside
// the measurement; the load itself is measured on its own.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "platform/SearchFolders.h"
#include "world/MapCheck.h"
#include "world/SimTileData.h"
#include "world/TMXObject.h"

namespace {

std::vector<TMXObject*> loadStage(int stage) {
    engine::FileUtils::getInstance()->setSearchPaths({});
    addGameSearchFolders();
    std::vector<TMXObject*> maps;
    for (const std::string& file : getStageMapFiles(stage)) maps.push_back(TMXObject::create(file));
    return maps;
}

bool allLoaded(const std::vector<TMXObject*>& maps) {
    for (const TMXObject* map : maps) {
        if (!map) return false;
    }
    return !maps.empty();
}

void BM_StationTileGraph(benchmark::State& state) {
    const std::vector<TMXObject*> maps = loadStage(int(state.range(0)));
    if (!allLoaded(maps)) {
        state.SkipWithError("the station's maps are not in the asset folder (build the content first)");
        return;
    }
    const Vector2 size = maps[0]->getMapSize();
    SimTileData& world = *SimTileData::getInstance();
    for (auto _ : state) {
        world.createWorld(Vector3(size.x, float(maps.size()), size.y));
        for (std::size_t f = 0; f < maps.size(); ++f) world.createTiles(maps[f], "flag", int(f));
        world.createLink();
        world.replaceFlag();
        world.createDepth();
        world.createExit2ExitLot();
        world.updateExits();
        benchmark::DoNotOptimize(world.getTile(0, 0, 0));
    }
    state.counters["targets"] = double(world.getTargetGroupNum());
    state.counters["memory_MB"] = double(world.getMemoryBytes()) / double(1 << 20);
    SimTileData::deleteInstance();
    engine::AutoreleasePool::current().clear();
}

void BM_StationMapLoad(benchmark::State& state) {
    for (auto _ : state) {
        const std::vector<TMXObject*> maps = loadStage(int(state.range(0)));
        benchmark::DoNotOptimize(maps.data());
        engine::AutoreleasePool::current().clear();
    }
}

// Takao, Nakano and Shibuya by stage id.
BENCHMARK(BM_StationTileGraph)->Arg(1)->Arg(11)->Arg(37)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StationMapLoad)->Arg(1)->Arg(11)->Arg(37)->Unit(benchmark::kMillisecond);

}  // namespace
