#include "app/StationViewerScene.h"

#include <algorithm>
#include <charconv>

#include "app/GameFont.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "game/GlobalParam.h"
#include "game/StageData.h"
#include "lib/Device.h"
#include "sim/SimStateManager.h"
#include "world/GameSpriteLayer.h"
#include "world/ObjectManager.h"
#include "world/SimTileData.h"
#include "world/StationBuild.h"
#include "world/TitleSpriteLayer.h"

namespace {
constexpr float kGameZoom = 1.5f;
const Vector2 kTitleCamera(6, 6);
}  // namespace

StationViewerScene* StationViewerScene::create(const Options& options) {
    return engine::createObjectWith<StationViewerScene>([&](StationViewerScene& s) { return s.init(options); });
}

StationViewerScene::~StationViewerScene() = default;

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

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    caption = engine::Label::create("", kGameFont, 24, {win.width - 40, 0});
    caption->setColor({40, 40, 40});
    caption->setAnchorPoint({0.5f, 1.0f});
    caption->setPosition(win.width / 2, win.height - 20);
    addChild(caption, 1);
    stage = options.stage;
    title = options.title;
    showCaption(start);
    return true;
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
    ObjectManager::deleteInstance();
    SimStateManager::deleteInstance();
    SimTileData::deleteInstance();
}

void StationViewerScene::onUpdate(float dt) {
    BaseScene::onUpdate(dt);
    layer->onUpdate(Lib::Device::getInstance()->getDeltaTime());
    SimTileData::getInstance()->onUpdate(dt);
}

void StationViewerScene::changeFloor(int floor) {
    const int next = std::clamp(floor, 0, floorCount - 1);
    layer->moveTargetFloor(next);
    ObjectManager::getInstance()->setTargetFloor(next);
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

std::string parseStationViewerArguments(const std::vector<std::string>& arguments,
                                        StationViewerScene::Options& options) {
    auto number = [](const std::string& text, int& out) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
        return error == std::errc{} && end == text.data() + text.size();
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (word == "--stage" && hasValue && number(arguments[i + 1], options.stage)) {
            ++i;
        } else if (word == "--floor" && hasValue && number(arguments[i + 1], options.floor) && options.floor >= 0) {
            ++i;
        } else if (word == "--title") {
            options.title = true;
        } else {
            return "view takes --stage ID [--floor N] [--title]; \"" + word + "\" is not understood";
        }
    }
    if (StageData::Param::find(options.stage).id == 0) return "view: there is no stage " + std::to_string(options.stage);
    return "";
}
