// What drawing the largest station costs in the software renderer with no window: Shibuya's eight
// floors with every ground object, as the game shows it (one floor in front, the rest faint) and
// as the title demo shows it (every floor in place, the camera at column 6, row 6). "fps" is the
// figure that matters; the target is at least 60 at the design size.

#include <benchmark/benchmark.h>

#include "engine/cache/AnimationCache.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sdl/SoftwareCanvas.h"
#include "platform/Device.h"
#include "platform/SearchFolders.h"
#include "viewers/StationViewerScene.h"
#include "world/GameSpriteLayer.h"
#include "world/ObjectManager.h"

namespace {

void BM_DrawShibuya(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    engine::SoftwareCanvas canvas(director->getWinSize());
    engine::FileUtils::getInstance()->setSearchPaths({});
    addGameSearchFolders();
    Lib::Device::getInstance()->screenSize = Vector2(640, 1136);

    StationViewerScene::Options options;
    options.stage = 37;
    options.title = state.range(0) != 0;
    StationViewerScene* scene = StationViewerScene::create(options);
    if (!scene) {
        state.SkipWithError("the Shibuya maps cannot be built (are the assets built?)");
        return;
    }
    if (state.range(1) != 0) scene->getLayer()->setScale(static_cast<float>(state.range(1)) / 10.0f);
    director->runWithScene(scene);
    for (int i = 0; i < 10; ++i) director->mainLoop(1.0f / 60);  // let the camera settle

    for (auto _ : state) director->mainLoop(1.0f / 60);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["ground_objects"] = ObjectManager::getInstance()->getGroundObjectCount();
    state.counters["quads_per_frame"] = canvas.renderer().stats().quads;
    state.counters["draw_calls"] = canvas.renderer().stats().drawCalls;
    state.counters["blits"] = canvas.renderer().stats().blits;
    state.counters["scaled_pictures"] = canvas.renderer().stats().scaledPictures;
    engine::Director::destroyInstance();
    engine::AnimationCache::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
}
// Arguments: the title demo's view or the game's, and the zoom in tenths (0: the view's own, 1.5
// in the game, 1 in the title).
BENCHMARK(BM_DrawShibuya)
    ->ArgNames({"title", "zoom"})
    ->Args({0, 0})
    ->Args({0, 10})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
