// How much faster than real time whole games run without drawing, on one core, as `ekimae sim`
// runs them: game seconds per wall second. Targets: at least 500 times real time on Takao and at
// least 100 times on Shibuya during a rush. The game is kept going past an overflow so that every
// frame is one of play; the greedy policy works the slider through the input path.

#include <benchmark/benchmark.h>

#include <string>

#include "GameBenchSupport.h"
#include "app/ReplayCommand.h"
#include "engine/cache/TextureCache.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "game/GameRecorder.h"
#include "game/GameScene.h"
#include "game/PlayPolicy.h"
#include "platform/Device.h"
#include "platform/SearchFolders.h"
#include "save/SaveParam.h"
#include "stage/GlobalParam.h"
#include "world/ObjectManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTakao = 1;
constexpr int kShibuya = 37;
constexpr int kAllPages = (1 << kGameTutorialPages) - 1;

class BatchGame {
  public:
    explicit BatchGame(int stage) {
        std::string problem;
        folder = makeScratchDataFolder(kAllPages, problem);
        engine::UserDefault::destroyInstance();
        Lib::SaveParam::deleteInstance();
        engine::FileUtils::getInstance()->setSearchPaths({});
        addGameSearchFolders();
        Lib::Device::getInstance()->screenSize = Vector2(640, 1136);
        GameRecorder::setDestination(GameRecorder::Destination::None);
        GameRecorder::setNextSeed(1);
        engine::Director::getInstance()->getRenderer().setDiscardsPictures(true);  // as `ekimae sim` draws
        engine::TextureCache::getInstance()->setReadsSizesOnly(true);              // and loads
        scene = GameScene::create(stage);
        if (scene) engine::Director::getInstance()->runWithScene(scene);
    }
    ~BatchGame() {
        endBenchGame(folder);
        GameRecorder::setDestination(GameRecorder::Destination::DataFolder);
    }
    BatchGame(const BatchGame&) = delete;
    BatchGame& operator=(const BatchGame&) = delete;

    // One frame as the sim runs it: the policy's input, then the frame.
    void step(bool rushes) {
        GlobalParam& g = *GlobalParam::getInstance();
        g[GLOBAL_PARAM_STAGE_END].setBool(false);
        g[GLOBAL_PARAM_OVERFLOW_CHARA].setPointer<void>(nullptr);
        if (rushes && g[GLOBAL_PARAM_RUSH_COUNT].getInt() > 0) g[GLOBAL_PARAM_RUSH_COUNT].setInt(0);
        ++frame;
        policy.beforeFrame(frame, script);
        script.deliver(frame);
        engine::Director::getInstance()->mainLoop(kFrame);
    }

    GameScene* scene = nullptr;
    std::string folder;
    PlayPolicy policy{PlayPolicy::Kind::Greedy};
    engine::InputScript script;
    int frame = 0;
};

void runGame(benchmark::State& state, int stage, bool rushes) {
    BatchGame game(stage);
    if (!game.scene) {
        state.SkipWithError("the station cannot be built (are the assets built?)");
        return;
    }
    for (int i = 0; i < 600; ++i) game.step(rushes);  // past the caption, into play
    for (auto _ : state) game.step(rushes);
    state.counters["times_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
    state.counters["passengers"] = ObjectManager::getInstance()->getPassengerCount();
}

void BM_SimulatedTimeOnTakao(benchmark::State& state) {
    runGame(state, kTakao, false);
}
BENCHMARK(BM_SimulatedTimeOnTakao)->Iterations(10800)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SimulatedTimeOnShibuyaInRushes(benchmark::State& state) {
    runGame(state, kShibuya, true);
}
BENCHMARK(BM_SimulatedTimeOnShibuyaInRushes)->Iterations(10800)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
