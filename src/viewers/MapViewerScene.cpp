/*
 * Loads the given map files into a FloorStack and lets the user pan, zoom and change floors.
 * Dragging and the one-finger touch go straight to moveFloors; the wheel, the pinch and the zoom
 * keys go through zoom, which ends in moveFloors too, so these movements share one limit. Floor
 * changes go through showFloor, which also rewrites the caption. Input handlers are registered
 * only between onEnter and onExit.
 */
#include "viewers/MapViewerScene.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/tmx/TMXTiledMap.h"
#include "ui/GameFont.h"
#include "viewers/FloorStack.h"
#include "world/TMXObject.h"

namespace {
constexpr engine::Color4B kBackdrop{219, 219, 219, 255};
constexpr float kWheelStep = 1.15f;
// How much of the map stays in the window however far it is dragged, in points.
constexpr float kKeptInView = 64.0f;
}  // namespace

MapViewerScene* MapViewerScene::create(const std::vector<std::string>& files) {
    return engine::createObject<MapViewerScene>(files);
}

bool MapViewerScene::init(const std::vector<std::string>& files) {
    Scene::init();
    std::vector<engine::TMXTiledMap*> maps;
    for (const std::string& file : files) {
        // Paths on the command line are the user's: taken from the working folder as they are.
        std::error_code ignored;
        const std::filesystem::path path = std::filesystem::absolute(file, ignored);
        // Loaded as station floors, so that a map too large for a station is refused before it is built.
        if (engine::TMXTiledMap* map = TMXObject::create(path.string())) {
            // Names are added together with maps, so a file that fails to load is left out of both
            // and the floor number still finds the right name.
            maps.push_back(map);
            names_.push_back(path.filename().string());
        }
    }
    floors_ = FloorStack::create(maps);
    // The stack refuses an empty list, so this is where the scene fails when no file has loaded.
    if (!floors_) return false;

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    addChild(engine::LayerColor::create(kBackdrop), -1);
    floors_->setPosition(win.width / 2, win.height / 2);
    // The limits of zoom apply to the first scale as well, so a tiny map starts at no more than
    // kMaxScale. This also keeps the scale above zero, which zoom needs for its division.
    floors_->setScale(std::clamp(floors_->fittingScale({win.width * 0.9f, win.height * 0.8f}), kMinScale, kMaxScale));
    addChild(floors_);

    caption_ = engine::Label::create("", kGameFont, 24, {win.width - 40, 0});
    caption_->setColor({40, 40, 40});
    caption_->setAnchorPoint({0.5f, 1.0f});
    caption_->setPosition(win.width / 2, win.height - 20);
    addChild(caption_, 1);
    showFloor(0);
    return true;
}

void MapViewerScene::onEnter() {
    Scene::onEnter();
    engine::Director::getInstance()->getTouchDispatcher()->addStandardHandler(this, 0);
    engine::Director::getInstance()->getDesktopInput()->addHandler(this);
}

void MapViewerScene::onExit() {
    engine::Director::getInstance()->getTouchDispatcher()->removeHandler(this);
    engine::Director::getInstance()->getDesktopInput()->removeHandler(this);
    Scene::onExit();
}

void MapViewerScene::showFloor(int floor) {
    floors_->showFloor(floor);
    // The floor is read back because the stack clamps it: a request past the last floor shows, and
    // names, the last one.
    const int shown = floors_->getShownFloor();
    caption_->setString("floor " + std::to_string(shown) + " of " + std::to_string(floors_->getFloorCount()) + ": " +
                        names_[static_cast<size_t>(shown)] + "\ndrag: pan  wheel/pinch/+/-: zoom  PgUp/PgDn: floor  Esc: quit");
}

void MapViewerScene::zoom(float factor, const engine::Vec2& centre) {
    const float before = floors_->getScale();
    const float after = std::clamp(before * factor, kMinScale, kMaxScale);
    const engine::Vec2 position = floors_->getPosition();
    // The new scale must be set before moveFloors, which computes its limits from it.
    floors_->setScale(after);
    // The offset from the centre grows by the ratio really applied, after clamping. With centre x
    // 100, floors at 300 and the scale going from 1 to 2, the floors move to 500; at a zoom limit
    // the ratio is 1 and they stay.
    moveFloors(centre + (position - centre) * (after / before));
}

void MapViewerScene::moveFloors(const engine::Vec2& position) {
    // The floors are centred on their position; their edge may come no closer to the window's
    // far edge than kKeptInView.
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Size largest = floors_->largestFloor();
    const float halfWidth = largest.width * floors_->getScale() / 2;
    const float halfHeight = largest.height * floors_->getScale() / 2;
    const float floorsAbove = static_cast<float>(floors_->getFloorCount() - 1 - floors_->getShownFloor());
    // The stack reaches further than one map. With three floors, floor 0 shown, maps 400 high and
    // scale 1, it extends 200 + 160 = 360 above the position and 200 below it.
    const float top = halfHeight + floorsAbove * FloorStack::kFloorHeight * floors_->getScale();
    const float bottom = halfHeight + static_cast<float>(floors_->getShownFloor()) * FloorStack::kFloorHeight * floors_->getScale();
    // For a map 400 wide in a window 1000 wide, x may run from -136 to 1136; at -136 the map's
    // right edge is at 64. The lower limit stays below the upper one in any window larger than 128
    // points each way.
    floors_->setPosition(std::clamp(position.x, kKeptInView - halfWidth, win.width - kKeptInView + halfWidth),
                         std::clamp(position.y, kKeptInView - top, win.height - kKeptInView + bottom));
}

void MapViewerScene::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.size() == 1) {
        moveFloors(floors_->getPosition() + touches[0]->getDelta());
        return;
    }
    // Two fingers: spreading zooms in around their midpoint.
    const engine::Touch& a = *touches[0];
    // Further fingers are ignored; the first two decide.
    const engine::Touch& b = *touches[1];
    const float before = a.getPreviousLocation().distance(b.getPreviousLocation());
    const float after = a.getLocation().distance(b.getLocation());
    // Fingers that nearly touch would give a huge or tiny factor, so such a move is skipped. Going
    // from 100 to 150 points apart zooms by 1.5.
    if (before > 1.0f && after > 1.0f) zoom(after / before, (a.getLocation() + b.getLocation()) * 0.5f);
}

// Notches multiply: two give 1.3225, and one back undoes one forward unless a zoom limit was hit.
void MapViewerScene::onMouseWheel(float notches, const engine::Vec2& point) { zoom(std::pow(kWheelStep, notches), point); }

void MapViewerScene::onMouseDragged(engine::MouseButton, const engine::Vec2&, const engine::Vec2& delta) {
    moveFloors(floors_->getPosition() + delta);
}

void MapViewerScene::onKeyPressed(engine::Key key) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);
    switch (key) {
        case engine::Key::PageUp:
        case engine::Key::Up: showFloor(floors_->getShownFloor() + 1); break;
        case engine::Key::PageDown:
        case engine::Key::Down: showFloor(floors_->getShownFloor() - 1); break;
        case engine::Key::Plus: zoom(kWheelStep, centre); break;
        case engine::Key::Minus: zoom(1.0f / kWheelStep, centre); break;
        case engine::Key::Escape: engine::Director::getInstance()->requestQuit(); break;
        default: break;
    }
}
