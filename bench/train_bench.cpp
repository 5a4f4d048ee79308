// One frame of play on the largest station: Shibuya with a train on every track and 3,000
// passengers walking from the gates to the platforms, advancing the passengers, the trains
// (running, stopping, letting off and taking on, with the gauges bringing the next ones) and the
// collision pass. As in a game, only the first wave off each train has collision shapes; the
// second case gives every passenger one, a worst case for the collision pass. The target is at
// most 2 ms a frame (median).

#include <benchmark/benchmark.h>

#include "GameBenchSupport.h"

#include "engine/cache/AnimationCache.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/GameWorld.h"
#include "math/GameRandom.h"
#include "math/ObjHitManager.h"
#include "platform/Device.h"
#include "platform/SearchFolders.h"
#include "sim/CharaObject.h"
#include "sim/SimAnimation.h"
#include "sim/TrainManager.h"
#include "sim/WaitingCount.h"
#include "stage/GlobalParam.h"
#include "stage/StageData.h"
#include "ui/Slider.h"
#include "viewers/StationCrowd.h"
#include "world/GameSpriteLayer.h"
#include "world/ObjectManager.h"
#include "world/SimTileData.h"
#include "world/StationBuild.h"

namespace {

constexpr int kShibuya = 37;
constexpr int kPassengers = 3000;
constexpr float kFrame = 1.0f / 60.0f;

void frame() {
    Lib::Device::getInstance()->onUpdate(kFrame);
    ObjectManager::getInstance()->onUpdate(kFrame);
    TrainManager::getInstance()->onUpdate(kFrame);
    ObjHitManager::getInstance()->onMain();
}

void BM_ShibuyaFrameWithTrains(benchmark::State& state) {
    engine::FileUtils::getInstance()->setSearchPaths({});
    addGameSearchFolders();
    GameRandom::seed(14);
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    GameSpriteLayer* layer = GameSpriteLayer::create();
    scene->addChild(layer);
    AArray<TMXObject*> floors;
    if (!StationBuild::loadFloors(kShibuya, layer, floors)) {
        state.SkipWithError("the Shibuya maps cannot be built (are the assets built?)");
        return;
    }
    GlobalParam& global = *GlobalParam::getInstance();
    global[GLOBAL_PARAM_STAGE].setInt(kShibuya);
    global[GLOBAL_PARAM_TRAIN_LEFT].setInt(StageData::Param::getTrainNum(kShibuya));
    const Vector3 size = StationBuild::worldSize(floors);
    layer->createWorld(size);
    StationBuild::buildTileGraph(floors, size);
    StationBuild::setUpProjection(*floors.get(0));
    ObjectManager::getInstance()->createWorld(size);
    ObjectManager::getInstance()->setLayer(layer);
    StationBuild::createGroundObjects(floors);
    SimAnimation::load();
    TrainManager* trains = TrainManager::getInstance();
    trains->createRails(layer, SimTileData::getInstance());
    SimTileData::getInstance()->createExit2ExitLot();
    SimTileData::getInstance()->updateExits();
    Slider* slider = Slider::create();
    scene->addChild(slider);
    slider->onUpdate();
    trains->setSlider(slider);
    ObjHitManager* hits = ObjHitManager::getInstance();
    hits->setEnable(true);
    for (int f = 0; f < int(size.y); ++f) hits->setHitAttr(f + 2, f + 2, true);

    StationCrowd crowd(layer);
    for (int i = 0; i < kPassengers; ++i) crowd.enterOne();
    if (state.range(0) != 0) {
        for (int i = 0; i < ObjectManager::getInstance()->getPassengerCount(); ++i) {
            static_cast<CharaObject*>(ObjectManager::getInstance()->getPassenger(i))->createObjHit();
        }
    }
    for (int i = 0; i < trains->getRailCount(); ++i) trains->createTrain(trains->getRailId(i), i % 3);
    for (int i = 0; i < 300; ++i) frame();  // five seconds: everyone on the way, the trains running in

    for (auto _ : state) frame();
    state.counters["passengers"] = ObjectManager::getInstance()->getPassengerCount();
    state.counters["trains"] = trains->getTrainCount();
    state.counters["tracks"] = trains->getRailCount();
    deleteGameWorld();
    endBenchGame("");
}
BENCHMARK(BM_ShibuyaFrameWithTrains)
    ->ArgNames({"all_collide"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)  // ten seconds of play, so the crowd stays near its size
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
