/*
 * Builds a station from its stage data, runs it frame by frame for viewing, and reads the command
 * line that asks for it. init goes from the floors to the world, the tile graph and the objects,
 * and with a crowd also starts the trains; each step uses what the earlier ones made. Much of this
 * lives in shared singletons, which onUpdate advances and changeFloor keeps on the same floor.
 * onExit takes the world down again.
 */
#include "viewers/StationViewerScene.h"

#include "viewers/StationCrowd.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "game/GameWorld.h"
#include "math/ObjHitManager.h"
#include "platform/Device.h"
#include "platform/SearchFolders.h"
#include "sim/SimAnimation.h"
#include "sim/TrainManager.h"
#include "sim/WaitingCount.h"
#include "stage/GlobalParam.h"
#include "stage/StageData.h"
#include "ui/GameFont.h"
#include "ui/Slider.h"
#include "world/GameSpriteLayer.h"
#include "world/ObjectManager.h"
#include "world/SimTileData.h"
#include "world/StationBuild.h"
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

// Defined here, where StationCrowd is a complete type, because the owning pointer to it must be
// able to delete it.
StationViewerScene::~StationViewerScene() = default;

bool StationViewerScene::init(const Options& options) {
    // A search for an unknown stage gives a record with id 0.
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
    // The size comes from the loaded floors, so loading must come before any createWorld.
    const Vector3 size = StationBuild::worldSize(floors);
    layer->createWorld(size);
    // A negative floor means none was asked for, and the stage's own start floor is used. A number
    // that is too high gives the top floor: 5 in a station of three floors becomes 2.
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
    if (options.crowd > 0) {
        SimAnimation::load();
        // The trains come before the crowd, because StationCrowd copies the platform and exit
        // lists in its constructor and would miss what is marked afterwards.
        startTrains(options.stage);
        crowd = std::make_unique<StationCrowd>(layer);
        crowdLeft = options.crowd;
    }

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    caption = engine::Label::create("", kGameFont, 24, {win.width - 40, 0});
    caption->setColor({40, 40, 40});
    caption->setAnchorPoint({0.5f, 1.0f});
    caption->setPosition(win.width / 2, win.height - 20);
    addChild(caption, 1);
    stage = options.stage;
    title = options.title;
    // The caption text uses stage, title and floorCount, so they must be set by now.
    showCaption(start);
    return true;
}

void StationViewerScene::startTrains(int stageId) {
    GlobalParam& global = *GlobalParam::getInstance();
    // The counters are set before the rails are created, so the trains start from this stage's
    // numbers and not from those an earlier scene left.
    global[GLOBAL_PARAM_STAGE].setInt(stageId);
    global[GLOBAL_PARAM_STAGE_END].setBool(false);
    global[GLOBAL_PARAM_TRAIN_LEFT].setInt(StageData::Param::getTrainNum(stageId));
    global[GLOBAL_PARAM_RUSH_COUNT].setInt(StageData::Param::getRushInterval(stageId));
    global[GLOBAL_PARAM_TRAIN_COUNT].setInt(0);
    global[GLOBAL_PARAM_PEOPLE].setInt(0);
    SimTileData* world = SimTileData::getInstance();
    TrainManager* trains = TrainManager::getInstance();
    trains->createRails(layer, world);
    world->createExit2ExitLot();
    world->updateExits();
    // The slider starts at even shares; it stands where the game shows it and can be dragged.
    slider = Slider::create();
    // Without a slider the trains and the crowd still run; only the control is absent.
    if (!slider) return;
    slider->setPosition(kSliderPosition.x, kSliderPosition.y);
    addChild(slider);
    trains->setSlider(slider);
}

void StationViewerScene::showCaption(int floor) {
    const std::string where = title ? "stage " + std::to_string(stage) + " as in the title demo"
                                    : "stage " + std::to_string(stage) + ", floor " + std::to_string(floor) +
                                          " (floors 0 to " + std::to_string(floorCount - 1) + ")";
    caption->setString(where + "\ndrag: pan  wheel/+/-: zoom  PgUp/PgDn: floor  Esc: quit");
}

void StationViewerScene::onEnter() {
    BaseScene::onEnter();
    engine::Director::getInstance()->getDesktopInput()->addHandler(this);
}

void StationViewerScene::onExit() {
    engine::Director::getInstance()->getDesktopInput()->removeHandler(this);
    BaseScene::onExit();
    // The world goes last, when keys no longer reach this scene and the base scene has left the
    // stage.
    deleteGameWorld();
}

void StationViewerScene::onUpdate(float dt) {
    BaseScene::onUpdate(dt);
    const float frame = Lib::Device::getInstance()->getDeltaTime();
    // Without a crowd the objects and trains stand still; only the layer and the tile data are
    // updated.
    if (crowd) {
        letCrowdIn(frame);
        ObjectManager::getInstance()->onUpdate(frame);
        TrainManager::getInstance()->onUpdate(frame);
    }
    layer->onUpdate(frame);
    SimTileData::getInstance()->onUpdate(dt);
}

void StationViewerScene::letCrowdIn(float dt) {
    crowdTimer -= dt;
    if (crowdLeft <= 0 || crowdTimer > 0.0f) return;
    // The timer is set anew and not added to, so one long frame lets in a single round and no
    // backlog.
    crowdTimer = kCrowdInterval;
    // Each round offers one entry per gate until the crowd is used up: five passengers at three
    // gates come in as three, then two.
    for (std::size_t i = 0; i < crowd->getGates().size() && crowdLeft > 0; ++i) {
        // A failed entry ends the round without using up a passenger, so it is tried again after
        // the next interval.
        if (!crowd->enterOne()) break;
        --crowdLeft;
    }
}

// The layer, the objects, the trains and the caption each keep their own floor, so all must be
// told the same clamped number.
void StationViewerScene::changeFloor(int floor) {
    const int next = std::clamp(floor, 0, floorCount - 1);
    layer->moveTargetFloor(next);
    ObjectManager::getInstance()->setTargetFloor(next);
    // The instance pointer is tested because a viewer without a crowd does not start the trains
    // and may have no manager.
    if (TrainManager* trains = TrainManager::s_pInstance) trains->setTargetFloor(next);
    showCaption(next);
}

void StationViewerScene::onKeyPressed(engine::Key key) {
    if (key == engine::Key::PageUp || key == engine::Key::Up) changeFloor(layer->getTargetFloor() + 1);
    if (key == engine::Key::PageDown || key == engine::Key::Down) changeFloor(layer->getTargetFloor() - 1);
    // The keys zoom as a wheel notch does.
    if (key == engine::Key::Plus) layer->onMouseWheel(1.0f, {});
    if (key == engine::Key::Minus) layer->onMouseWheel(-1.0f, {});
    if (key == engine::Key::Escape) engine::Director::getInstance()->requestQuit();
}

bool isStationViewerCall(const std::vector<std::string>& arguments) {
    // One of these words is enough, so a call with --floor but no --stage also comes here and gets
    // the parser's message.
    return std::any_of(arguments.begin(), arguments.end(),
                       [](const std::string& word) {
                           return word == "--stage" || word == "--floor" || word == "--title" || word == "--crowd";
                       });
}

std::vector<int> stagesWithMaps() {
    // The folders must be added first, as the map files are looked up by name in them.
    addGameSearchFolders();
    std::vector<int> stages;
    // The table ends with a record of id 0.
    for (const StageData::Record* record = StageData::s_stage_data; record->id != 0; ++record) {
        char first[128];
        // The map file name is a format that takes the floor number; the file of floor 0 stands
        // for the whole stage.
        std::snprintf(first, sizeof first, record->mapFile, 0);
        if (engine::FileUtils::getInstance()->isFileExist(first)) stages.push_back(record->id);
    }
    std::sort(stages.begin(), stages.end());
    return stages;
}

// Returns an empty text when the arguments are usable, otherwise a message for the user. After a
// message, options may already hold some of the values.
std::string parseStationViewerArguments(const std::vector<std::string>& arguments,
                                        StationViewerScene::Options& options) {
    auto number = [](const std::string& text, int& out) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
        // The whole word must be a number: "3x" parses as 3 but stops before the end and is
        // refused, and so is a number too large for int.
        return !text.empty() && error == std::errc{} && end == text.data() + text.size();
    };
    bool stageGiven = false, floorGiven = false, crowdGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (word == "--stage") {
            // hasValue is tested before the index moves, which keeps the access inside the list.
            // Moving the index also keeps the value from being read as the next option.
            if (!hasValue || !number(arguments[++i], options.stage)) return "--stage takes a stage id, a number";
            stageGiven = true;
        } else if (word == "--floor") {
            // Negative floors are refused because init takes them to mean that no floor was given.
            if (!hasValue || !number(arguments[++i], options.floor) || options.floor < 0) {
                return "--floor takes a floor number, 0 or more";
            }
            floorGiven = true;
        } else if (word == "--crowd") {
            if (!hasValue || !number(arguments[++i], options.crowd) || options.crowd < 0) {
                return "--crowd N takes a number of passengers, 0 or more";
            }
            crowdGiven = true;
        } else if (word == "--title") {
            options.title = true;
        } else {
            return "view takes --stage ID [--floor N] [--title] [--crowd N]; \"" + word + "\" is not understood";
        }
    }
    if (!stageGiven) {
        // The message names one option that was given. After isStationViewerCall has accepted the
        // words, --floor is the only one left when the other two are absent.
        return std::string(options.title ? "--title" : crowdGiven ? "--crowd" : "--floor") + " goes with --stage";
    }
    const std::string stage = "stage " + std::to_string(options.stage);
    if (StageData::Param::find(options.stage).id == 0) return "there is no " + stage;
    // Without any maps the assets are missing, not the command wrong: building the stage says which file.
    const std::vector<int> withMaps = stagesWithMaps();
    if (!withMaps.empty() && std::find(withMaps.begin(), withMaps.end(), options.stage) == withMaps.end()) {
        std::string list;
        for (const int id : withMaps) list += (list.empty() ? "" : ", ") + std::to_string(id);
        return stage + " has no maps; stages with maps: " + list;
    }
    const int floors = StageData::Param::getFloorNum(options.stage);
    // init would quietly lower such a floor to the top one; here the user is told the range, 0 to
    // 2 for three floors.
    if (floorGiven && options.floor >= floors) {
        return stage + " has floors 0 to " + std::to_string(floors - 1);
    }
    return "";
}
