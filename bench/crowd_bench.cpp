// What a crowd of passengers costs on Shibuya, the largest station: the object manager's whole
// pass (states, tile bookkeeping, screen positions and the depth re-sort of the floor bands), the
// collision pass over passengers carrying shapes, and drawing a crowd in the game's view in the
// software renderer. Targets: the pass at most 1 ms with 5,000 walking, the collision pass at most
// 1 ms more with 2,000 shapes, and at least 60 frames a second drawn. The pass is measured from
// 1,000 to 40,000 walking: its cost per passenger should stay flat.

#include <benchmark/benchmark.h>

#include "FastestRepetition.h"
#include "GameBenchSupport.h"

#include "engine/cache/AnimationCache.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sdl/SoftwareCanvas.h"
#include "game/GameWorld.h"
#include "math/GameRandom.h"
#include "math/ObjHitManager.h"
#include "platform/Device.h"
#include "platform/SearchFolders.h"
#include "sim/CharaObject.h"
#include "sim/TrainManager.h"
#include "sim/WaitingCount.h"
#include "viewers/StationCrowd.h"
#include "viewers/StationViewerScene.h"
#include "world/GameSpriteLayer.h"
#include "world/ObjectManager.h"
#include "world/SimTileData.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kShibuya = 37;

// Shibuya in the station viewer with `count` passengers let in at once (half at the exits, half
// on the platforms), every `shapeEvery`-th carrying a collision shape, after `warmFrames` frames.
class CrowdOnShibuya {
public:
    CrowdOnShibuya(int count, int shapeEvery, int warmFrames) {
        engine::FileUtils::getInstance()->setSearchPaths({});
        addGameSearchFolders();
        Lib::Device::getInstance()->screenSize = Vector2(640, 1136);
        GameRandom::seed(1);
        StationViewerScene::Options options;
        options.stage = kShibuya;
        options.crowd = 1;
        scene = StationViewerScene::create(options);
        if (!scene) return;
        engine::Director::getInstance()->runWithScene(scene);
        StationCrowd crowd(scene->getLayer());
        ObjectManager* objects = ObjectManager::getInstance();
        for (int i = 0; i < count; ++i) {
            if (i % 2 == 0) {
                crowd.enterOne();
            } else {
                crowd.leaveOne();
            }
            if (shapeEvery > 0 && i % shapeEvery == 0) {
                static_cast<CharaObject*>(objects->getPassenger(objects->getPassengerCount() - 1))->createObjHit();
            }
        }
        ObjHitManager* hits = ObjHitManager::getInstance();
        hits->setEnable(true);
        for (int floor = 0; floor < 8; ++floor) hits->setHitAttr(floor + 2, floor + 2, true);
        for (int i = 0; i < warmFrames; ++i) frame();
    }
    ~CrowdOnShibuya() {
        // A scene that never ran never exits: the world goes here, the passengers first.
        deleteGameWorld();
        endBenchGame("");
    }
    CrowdOnShibuya(const CrowdOnShibuya&) = delete;
    CrowdOnShibuya& operator=(const CrowdOnShibuya&) = delete;

    void objectPass() {
        Lib::Device::getInstance()->onUpdate(kFrame);
        ObjectManager::getInstance()->onUpdate(kFrame);
        scene->getLayer()->onUpdate(kFrame);  // places the floors and re-sorts their bands
    }
    void frame() {
        objectPass();
        ObjHitManager::getInstance()->onMain();
    }
    int walking() const {
        ObjectManager* objects = ObjectManager::getInstance();
        int n = 0;
        for (int i = 0; i < objects->getPassengerCount(); ++i) {
            const std::string& s = objects->getPassenger(i)->getStateName();
            n += s == "walk" || s == "slope" || s == "init";
        }
        return n;
    }

    StationViewerScene* scene = nullptr;
};

void BM_CrowdObjectPass(benchmark::State& state) {
    CrowdOnShibuya crowd(static_cast<int>(state.range(0)), 0, 60);
    if (!crowd.scene) {
        state.SkipWithError("the Shibuya maps cannot be built (are the assets built?)");
        return;
    }
    for (auto _ : state) crowd.objectPass();
    const int passengers = ObjectManager::getInstance()->getPassengerCount();
    state.counters["passengers"] = passengers;
    state.counters["walking_at_end"] = crowd.walking();
    // Seconds of the pass per passenger and frame: flat from 1k to 40k when nothing grows faster
    // than the crowd.
    state.counters["per_passenger"] = benchmark::Counter(static_cast<double>(passengers) * static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// 600 frames: ten seconds of game time, in which nearly all are still on their way.
BENCHMARK(BM_CrowdObjectPass)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", fastestRepetition)
    ->Unit(benchmark::kMicrosecond);

void BM_CrowdCollisionPass(benchmark::State& state) {
    CrowdOnShibuya crowd(2000, 1, 60);
    if (!crowd.scene) {
        state.SkipWithError("the Shibuya maps cannot be built (are the assets built?)");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        crowd.objectPass();
        state.ResumeTiming();
        ObjHitManager::getInstance()->onMain();
    }
    state.counters["pairs"] = ObjHitManager::getInstance()->getCollisionListLength() / 2;
}
BENCHMARK(BM_CrowdCollisionPass)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_CrowdDraw(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    engine::SoftwareCanvas canvas(director->getWinSize());
    CrowdOnShibuya crowd(2000, 0, 0);
    if (!crowd.scene) {
        state.SkipWithError("the Shibuya maps cannot be built (are the assets built?)");
        return;
    }
    for (int i = 0; i < 300; ++i) director->mainLoop(kFrame);  // five seconds: the crowd spreads out
    for (auto _ : state) director->mainLoop(kFrame);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["quads_per_frame"] = canvas.renderer().stats().quads;
    state.counters["draw_calls"] = canvas.renderer().stats().drawCalls;
    state.counters["blits"] = canvas.renderer().stats().blits;
    state.counters["scaled_pictures"] = canvas.renderer().stats().scaledPictures;
}
BENCHMARK(BM_CrowdDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
