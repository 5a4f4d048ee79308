// What a frame of the game costs on Shibuya during a rush with about 2,000 passengers: the game
// scene's whole update (passengers, trains and their gauges, the camera and floors, the batches at
// the exits, the counters, the tiles' countdowns and the collision pass), and the same frame drawn
// in the software renderer at the design size. Targets: the update at most 2 ms on one core, and
// at least 60 frames a second drawn.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "GameBenchSupport.h"
#include "engine/cache/AnimationCache.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/sdl/SoftwareCanvas.h"
#include "game/GameScene.h"
#include "math/GameRandom.h"
#include "math/ObjHitManager.h"
#include "platform/Device.h"
#include "platform/SearchFolders.h"
#include "save/SaveParam.h"
#include "scene/SceneStateManager.h"
#include "sim/TrainManager.h"
#include "stage/GlobalParam.h"
#include "world/ObjectManager.h"
#include "world/SimTileData.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kShibuya = 37;
constexpr int kCrowd = 2000;

// A game at Shibuya past its tutorial, in a rush, with `kCrowd` passengers let in at its exits
// and a few seconds of play behind them.
class RushOnShibuya {
public:
    RushOnShibuya() {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/ekimae-bench-XXXXXX";
        if (::mkdtemp(pattern.data())) folder = pattern;
        engine::UserDefault::setDirectory(folder);
        engine::UserDefault::destroyInstance();
        for (int i = 0; i < 6; ++i) Lib::SaveParam::getInstance()->set("game_init" + std::to_string(i), 1);
        Lib::SaveParam::getInstance()->save();
        engine::FileUtils::getInstance()->setSearchPaths({});
        addGameSearchFolders();
        Lib::Device::getInstance()->screenSize = Vector2(640, 1136);
        GameRandom::seed(1);
        scene = GameScene::create(kShibuya);
        if (!scene) return;
        engine::Director* director = engine::Director::getInstance();
        director->runWithScene(scene);
        for (int i = 0; i < 130; ++i) director->mainLoop(kFrame);  // the caption and the tutorial's frame
        const int exits = SimTileData::getInstance()->getExitList().getCount();
        for (int i = 0; i < kCrowd; ++i) scene->createExitPeople(i % exits, i % 3, 1);
        (*GlobalParam::getInstance())[GLOBAL_PARAM_RUSH_COUNT].setInt(0);
        for (int i = 0; i < 120; ++i) step(director);
    }
    ~RushOnShibuya() { endBenchGame(folder); }
    RushOnShibuya(const RushOnShibuya&) = delete;
    RushOnShibuya& operator=(const RushOnShibuya&) = delete;

    // Spots overflow in a crowd this size; the game is kept going so that every frame is one of play.
    static void keepPlaying() {
        GlobalParam& g = *GlobalParam::getInstance();
        g[GLOBAL_PARAM_STAGE_END].setBool(false);
        g[GLOBAL_PARAM_OVERFLOW_CHARA].setPointer<void>(nullptr);
        if (g[GLOBAL_PARAM_RUSH_COUNT].getInt() > 0) g[GLOBAL_PARAM_RUSH_COUNT].setInt(0);  // a rush again
    }
    static void step(engine::Director* director) {
        keepPlaying();
        director->mainLoop(kFrame);
    }

    GameScene* scene = nullptr;
    std::string folder;
};

void BM_GameFrameInARush(benchmark::State& state) {
    RushOnShibuya rush;
    if (!rush.scene) {
        state.SkipWithError("the Shibuya maps cannot be built (are the assets built?)");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        RushOnShibuya::keepPlaying();
        state.ResumeTiming();
        rush.scene->onUpdate(kFrame);
    }
    state.counters["passengers"] = ObjectManager::getInstance()->getPassengerCount();
    state.counters["trains"] = TrainManager::getInstance()->getTrainCount();
}
BENCHMARK(BM_GameFrameInARush)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_GameFrameInARushDrawn(benchmark::State& state) {
    engine::SoftwareCanvas canvas(engine::Director::getInstance()->getWinSize());
    RushOnShibuya rush;
    if (!rush.scene) {
        state.SkipWithError("the Shibuya maps cannot be built (are the assets built?)");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) RushOnShibuya::step(director);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["passengers"] = ObjectManager::getInstance()->getPassengerCount();
    state.counters["quads_per_frame"] = canvas.renderer().stats().quads;
}
BENCHMARK(BM_GameFrameInARushDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
