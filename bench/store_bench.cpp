// What saving and looking up files cost: a save runs at every tutorial page and new best result,
// a lookup at every picture, map and sound the game opens.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace {

std::string makeScratchFolder() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/ekimae-bench-XXXXXX";
    return ::mkdtemp(pattern.data()) ? pattern : "";
}

// A whole save of a store the size of the game's (tutorial pages, sound switches, 3 results for
// each of 40 stations), synced to disk.
void BM_StoreFlush(benchmark::State& state) {
    const std::string folder = makeScratchFolder();
    engine::UserDefault::setDirectory(folder);
    engine::UserDefault::destroyInstance();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (int stage = 0; stage < 40; ++stage) {
        for (int rank = 0; rank < 3; ++rank)
            store->setIntegerForKey("result" + std::to_string(stage * 10 + rank), 100);
    }
    int round = 0;
    for (auto _ : state) {
        store->setIntegerForKey("map_init0", ++round);
        benchmark::DoNotOptimize(store->flush());
    }
    engine::UserDefault::destroyInstance();
    engine::UserDefault::setDirectory("");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StoreFlush)->Unit(benchmark::kMicrosecond);

// The worst lookup at start-up: a file in the last of the game's nine search folders.
void BM_LookupInLastSearchPath(benchmark::State& state) {
    const std::string root = makeScratchFolder();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(root);
    files->setSearchPaths(
        {"effect", "map", "MenuButton", "slider", "sounds", "telop", "train", "ui", "test"});
    std::filesystem::create_directories(root + "/test");
    std::ofstream(root + "/test/last.png") << "x";
    for (auto _ : state) benchmark::DoNotOptimize(files->fullPathForFilename("last.png"));
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_LookupInLastSearchPath)->Unit(benchmark::kMicrosecond);

}  // namespace
