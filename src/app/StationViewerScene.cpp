/*
 * Shows one stage's station, floor by floor, in either the title's layer or the game's, optionally
 * with passengers and trains. init loads the floors, sizes the layer and the object world from
 * them and builds the tile graph; only with a crowd does it go on to startTrains. Each frame
 * onUpdate lets passengers in and advances the objects, trains, layer and tiles, while the keys
 * move all of them to another floor through changeFloor. Much of the state is in process-wide
 * singletons, which onExit deletes. The argument parser at the end fills the Options that init
 * takes.
 */
#include "app/StationViewerScene.h"

#include "app/StationCrowd.h"

#include <algorithm>
#include <charconv>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "game/GlobalParam.h"
#include "game/StageData.h"
#include "lib/Device.h"
#include "math/ObjHitManager.h"
#include "sim/SimAnimation.h"
#include "sim/SimStateManager.h"
#include "sim/TrainManager.h"
#include "sim/WaitingCount.h"
#include "world/GameSpriteLayer.h"
#include "world/ObjectManager.h"
#include "world/SimTileData.h"
#include "world/StationBuild.h"
#include "ui/Slider.h"
#include "world/TitleSpriteLayer.h"

namespace {
constexpr float kGameZoom = 1.5f;
const Vector2 kTitleCamera(6, 6);
// Every half second one passenger comes in at each exit.
constexpr float kCrowdInterval = 0.5f;
const Vector2 kSliderPosition(40, 170);
}  // namespace

StationViewerScene* StationViewerScene::create(const Options& options) {
    return engine::createObjectWith<StationViewerScene>([&](StationViewerScene& s) { return s.init(options); });
}

// Defined here, where StationCrowd is a complete type, which deleting the one held by `crowd`
// needs.
StationViewerScene::~StationViewerScene() = default;

// False for an unknown stage, for floors that do not load and for a tile graph that cannot be
// built. The order matters: the world's size comes from the loaded floors, and both the layer and
// the ObjectManager are given that size before the ground objects are created.
bool StationViewerScene::init(const Options& options) {
    if (StageData::Param::find(options.stage).id == 0) {
        engine::log("view: there is no stage %d", options.stage);
        return false;
    }
    BaseScene::init(&StationViewerScene::onUpdate);
    (*GlobalParam::getInstance())[GLOBAL_PARAM_FLOOR_LOCK].setInt(options.title ? 1 : 0);

    layer = options.title ? TitleSpriteLayer::create() : GameSpriteLayer::create();
    addChild(layer);
    if (!options.title) layer->setScale(kGameZoom);
    if (!StationBuild::loadFloors(options.stage, layer, floors)) return false;
    floorCount = floors.getCount();
    const Vector3 size = StationBuild::worldSize(floors);
    layer->createWorld(size);
    // A negative floor means not given and takes the stage's own start floor. One above the top is
    // lowered to it: floor 9 of a station with 4 floors becomes 3.
    const int start = options.floor >= 0 ? std::min(options.floor, floorCount - 1)
                                         : StageData::Param::getStartFloor(options.stage);
    if (options.title) {
        layer->setPosition(kTitleCamera);
    } else {
        layer->setTargetFloor(start);
    }
    if (!StationBuild::buildTileGraph(floors, size)) return false;
    StationBuild::setUpProjection(*floors.get(0));
    ObjectManager* objects = ObjectManager::getInstance();
    objects->createWorld(size);
    objects->setLayer(layer);
    StationBuild::createGroundObjects(floors);
    objects->setTargetFloor(start);
    // Without a crowd `crowd` stays null, and onUpdate then leaves the objects and trains still.
    if (options.crowd > 0) {
        SimAnimation::load();
        startTrains(options.stage);
        crowd = std::make_unique<StationCrowd>(layer);
        crowdLeft = options.crowd;
    }
    return true;
}

// Sets the counters that a game of this stage starts from, as no game has set them here, then lays
// the rails and prepares the exits.
void StationViewerScene::startTrains(int stage) {
    GlobalParam& global = *GlobalParam::getInstance();
    global[GLOBAL_PARAM_STAGE].setInt(stage);
    global[GLOBAL_PARAM_STAGE_END].setBool(false);
    global[GLOBAL_PARAM_TRAIN_LEFT].setInt(StageData::Param::getTrainNum(stage));
    global[GLOBAL_PARAM_RUSH_COUNT].setInt(StageData::Param::getRushInterval(stage));
    global[GLOBAL_PARAM_TRAIN_COUNT].setInt(0);
    global[GLOBAL_PARAM_PEOPLE].setInt(0);
    SimTileData* world = SimTileData::getInstance();
    TrainManager* trains = TrainManager::getInstance();
    trains->createRails(layer, world);
    world->createExit2ExitLot();
    world->updateExits();
    // The slider starts at even shares; it stands where the game shows it and can be dragged.
    slider = Slider::create();
    // Without a slider the rest is already set up, so the trains are just left without one.
    if (!slider) return;
    slider->setPosition(kSliderPosition.x, kSliderPosition.y);
    addChild(slider);
    trains->setSlider(slider);
}

void StationViewerScene::onEnter() {
    BaseScene::onEnter();
    engine::Director::getInstance()->getDesktopInput()->addHandler(this);
}

// Input is released first, so no key reaches changeFloor while the managers go. What init built in
// them is gone afterwards, so a scene that has been left cannot be entered again; a new one must
// be created.
void StationViewerScene::onExit() {
    engine::Director::getInstance()->getDesktopInput()->removeHandler(this);
    BaseScene::onExit();
    ObjectManager::deleteInstance();
    TrainManager::deleteInstance();
    ObjHitManager::deleteInstance();
    WaitingCount::deleteInstance();
    SimStateManager::deleteInstance();
    SimTileData::deleteInstance();
}

// Two clocks are in use: the crowd, objects, trains and layer advance by the device's frame time,
// the base scene and the tiles by `dt`.
void StationViewerScene::onUpdate(float dt) {
    BaseScene::onUpdate(dt);
    const float frame = Lib::Device::getInstance()->getDeltaTime();
    if (crowd) {
        letCrowdIn(frame);
        ObjectManager::getInstance()->onUpdate(frame);
        TrainManager::getInstance()->onUpdate(frame);
    }
    layer->onUpdate(frame);
    SimTileData::getInstance()->onUpdate(dt);
}

// Each round tries to let in as many passengers as there are gates: a crowd of 5 at 2 gates comes
// as 2, 2 and 1. A refusal ends the round, and since only those who entered are subtracted, the
// others are tried again half a second later. The timer is set anew, not added to, so a long frame
// does not cause several rounds at once.
void StationViewerScene::letCrowdIn(float dt) {
    crowdTimer -= dt;
    if (crowdLeft <= 0 || crowdTimer > 0.0f) return;
    crowdTimer = kCrowdInterval;
    for (std::size_t i = 0; i < crowd->getGates().size() && crowdLeft > 0; ++i) {
        if (!crowd->enterOne()) break;
        --crowdLeft;
    }
}

// Needs at least one floor, since std::clamp requires its lower bound not to exceed the upper.
// From floor 3 of 0 to 3, a step up asks for 4 and stays at 3.
void StationViewerScene::changeFloor(int floor) {
    const int next = std::clamp(floor, 0, floorCount - 1);
    layer->moveTargetFloor(next);
    ObjectManager::getInstance()->setTargetFloor(next);
    // Tested because trains are only set up when there is a crowd.
    if (TrainManager* trains = TrainManager::s_pInstance) trains->setTargetFloor(next);
}

void StationViewerScene::onKeyPressed(engine::Key key) {
    if (key == engine::Key::PageUp || key == engine::Key::Up) changeFloor(layer->getTargetFloor() + 1);
    if (key == engine::Key::PageDown || key == engine::Key::Down) changeFloor(layer->getTargetFloor() - 1);
}

// Returns the first problem, or "" when the options can be used; after a problem they may be
// partly changed. An option given twice keeps its last value.
std::string parseStationViewerArguments(const std::vector<std::string>& arguments,
                                        StationViewerScene::Options& options) {
    auto number = [](const std::string& text, int& out) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
        return error == std::errc{} && end == text.data() + text.size();
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        // A missing or bad value fails the whole condition and falls through to the last branch,
        // so "--floor -1" is reported as "--floor" not understood.
        if (word == "--stage" && hasValue && number(arguments[i + 1], options.stage)) {
            ++i;
        } else if (word == "--floor" && hasValue && number(arguments[i + 1], options.floor) && options.floor >= 0) {
            ++i;
        } else if (word == "--crowd" && hasValue && number(arguments[i + 1], options.crowd) && options.crowd >= 0) {
            ++i;
        } else if (word == "--title") {
            options.title = true;
        } else {
            return "view takes --stage ID [--floor N] [--title] [--crowd N]; \"" + word + "\" is not understood";
        }
    }
    if (StageData::Param::find(options.stage).id == 0) return "view: there is no stage " + std::to_string(options.stage);
    return "";
}
