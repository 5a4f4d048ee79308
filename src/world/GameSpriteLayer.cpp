/*
 * Runs the view of a station: every update eases the shown floor, the zoom and the camera toward
 * their targets, then places the floor maps around the camera. Gesture records and collected mouse
 * drags act only while the camera rests on its target. Setters that act at once write both the
 * current value and its target, while the gliding ones write the target and leave the rest to the
 * updates. createWorld has to come first, since the floor count and the camera's limits depend on
 * the world size.
 */
#include "world/GameSpriteLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/cache/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/tmx/TMXTiledMap.h"
#include "math/CMath_ios.h"
#include "platform/Device.h"
#include "world/QuarterViewManager.h"
#include "world/SimTile.h"
#include "world/TileEvent.h"
#include "world/TroubleTap.h"

namespace {
constexpr int kBandCapacity = 29;
constexpr int kBandZ[2] = {2, 1};  // band 0 draws over band 1
constexpr int kEffectBandZ = 3;
constexpr std::uint8_t kBackdropGrey = 219;
constexpr float kFloorSnap = 0.1f;
constexpr float kZoomSnap = 0.1f;
constexpr float kCameraSnap = 0.01f;
// How far beyond the map's cells the camera may look, in tiles.
constexpr float kCameraMargin = 3.0f;
// A change of 900 points in one record doubles the zoom. Spread over several records the steps
// compound: 30 wheel notches of 30 points give (1 + 1/30)^30, about 2.67 times, if the zoom range
// allows it.
constexpr float kPinchPointsPerDoubling = 900.0f;
constexpr std::uint8_t kOtherFloorOpacity = 128;
}  // namespace

GameSpriteLayer* GameSpriteLayer::create() { return engine::createObject<GameSpriteLayer>(); }

bool GameSpriteLayer::init() {
    if (!InputBaseLayer::init()) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    backdrop = engine::LayerColor::create({kBackdropGrey, kBackdropGrey, kBackdropGrey, 255}, window.width, window.height);
    addChild(backdrop);
    scale = targetScale = 1.0f;
    return true;
}

void GameSpriteLayer::onEnter() {
    InputBaseLayer::onEnter();
    engine::Director::getInstance()->getDesktopInput()->addHandler(this);
}

void GameSpriteLayer::onExit() {
    engine::Director::getInstance()->getDesktopInput()->removeHandler(this);
    InputBaseLayer::onExit();
}

void GameSpriteLayer::onMouseWheel(float notches, const engine::Vec2&) {
    if (notches == 0.0f) return;
    Record& record = writableRecord(notches > 0 ? INPUT_SPREAD : INPUT_PINCH);
    record.set = true;
    // The sign stays in the value, as with finger pinches: a notch of -1 stores -30, which
    // handleGestures turns into 1 - 30/900, about 0.967 times the zoom.
    record.values[0] = kWheelNotchPoints * notches;
    record.first = screenCentre;
}

void GameSpriteLayer::onMouseDragged(engine::MouseButton, const engine::Vec2&, const engine::Vec2& delta) {
    // Drags add up, since several can arrive between two updates or while the camera glides;
    // handleGestures spends the sum and resets it.
    mousePan += delta;
}

// Without the target, the next update would start easing back to the old zoom.
void GameSpriteLayer::setScale(float zoom) { scale = targetScale = zoom; }

void GameSpriteLayer::setScaleRange(float minimum, float maximum) {
    scaleMin = minimum;
    scaleMax = maximum;
}

void GameSpriteLayer::createWorld(const Vector3& size) {
    worldSize = size;
    // The camera is a (column, row) pair, so its y comes from the size's z; the size's y is the
    // number of floors.
    camera = Vector2(size.x / 2, size.z / 2);
    cameraTarget = Vector3(camera.x, 0, camera.y);
}

// Capped because the per-floor arrays have kMaxFloors entries, however many floors the world
// declares.
int GameSpriteLayer::floorCount() const { return std::min(static_cast<int>(worldSize.y), kMaxFloors); }

void GameSpriteLayer::addBgMap(engine::TMXTiledMap* map) {
    bgMap = map;
    addChild(map);
}

void GameSpriteLayer::addTileMap(engine::TMXTiledMap* map, int floor, const std::string& sheet) {
    if (!map || floor < 0 || floor >= kMaxFloors) return;
    floorMaps[floor] = map;
    addChild(map);
    _addSubLayer(floor, sheet);
}

void GameSpriteLayer::_addSubLayer(int floor, const std::string& sheet) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet + ".plist");
    engine::TMXTiledMap* map = floorMaps[floor];
    // Floor 2 starts 160 points up; _updateFloor later replaces this with an offset relative to
    // the displayed floor.
    const engine::Vec2 offset(0, static_cast<float>(floor) * kFloorHeight);
    for (int band = 0; band < 2; ++band) {
        engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(sheet + ".png", kBandCapacity);
        if (!batch) return;  // the sheet's picture is missing (logged by the cache)
        batch->setPosition(offset);
        map->addChild(batch, kBandZ[band]);
        floorBands[floor][band] = batch;
    }
    engine::Layer* effects = engine::Layer::create();
    effects->setPosition(offset);
    map->addChild(effects, kEffectBandZ);
    effectBands[floor] = effects;
}

void GameSpriteLayer::addSprite(engine::Node* sprite, int floor, int band) {
    // A floor without a map, or whose sheet picture could not be loaded, has no band, and the
    // sprite is then not added. Floor and band index the array directly, so they must be in range.
    if (engine::Node* target = floorBands[floor][band]) target->addChild(sprite);
}

void GameSpriteLayer::removeSprite(engine::Node* sprite, int floor, int band) {
    // Removed without cleanup, because moveSpriteToFloor adds the same sprite to another band
    // right afterwards.
    if (engine::Node* target = floorBands[floor][band]) target->removeChild(sprite, false);
}

void GameSpriteLayer::moveSpriteToFloor(engine::Node* sprite, int fromFloor, int toFloor, int band) {
    sprite->retain();  // the old band drops its reference before the new one takes it
    removeSprite(sprite, fromFloor, band);
    addSprite(sprite, toFloor, band);
    sprite->release();
}

void GameSpriteLayer::changeSprite(engine::Node* sprite, int fromFloor, int toFloor, int band) {
    moveSpriteToFloor(sprite, fromFloor, toFloor, band);
    sprite->setVisible(true);
    sprite->setOpacity(toFloor == targetFloor ? 255 : kOtherFloorOpacity);
}

void GameSpriteLayer::addEffectSprite(engine::Node* sprite, int floor) {
    if (engine::Node* target = effectBands[floor]) target->addChild(sprite);
}

void GameSpriteLayer::removeEffectSprite(engine::Node* sprite, int floor) {
    if (engine::Node* target = effectBands[floor]) target->removeChild(sprite, false);
}

void GameSpriteLayer::setTargetFloor(int floor) {
    targetFloor = floor;
    // With both values equal, onUpdate finds no step left to animate, so the floors have to be
    // placed here.
    targetFloorF = displayedFloor = static_cast<float>(floor);
    _updateFloor(displayedFloor);
}

void GameSpriteLayer::moveTargetFloor(int floor) {
    if (floor == targetFloor) return;
    // A change during a running animation starts from the floor that was being approached: going
    // from 0 to 1 and then to 2 continues from 1, even if only 0.5 was reached.
    displayedFloor = static_cast<float>(targetFloor);
    targetFloor = floor;
    targetFloorF = static_cast<float>(floor);
}

void GameSpriteLayer::setPosition(const engine::Vec2& cell) {
    camera = withinWorld(Vector2(cell.x, cell.y));
    cameraTarget = Vector3(camera.x, cameraTarget.y, camera.y);
}

void GameSpriteLayer::moveTargetPosition(const Vector3& point) {
    const Vector2 onMap = withinWorld(Vector2(point.x, point.z));
    cameraTarget = Vector3(onMap.x, point.y, onMap.y);
}

Vector2 GameSpriteLayer::withinWorld(const Vector2& cell) const {
    if (worldSize.x <= 0 || worldSize.z <= 0) return cell;  // no world yet
    // With 40 columns the camera's column stays between -3 and 43.
    return Vector2(std::clamp(cell.x, -kCameraMargin, worldSize.x + kCameraMargin),
                   std::clamp(cell.y, -kCameraMargin, worldSize.z + kCameraMargin));
}

void GameSpriteLayer::_updateFloor(float displayed) {
    for (int i = 0; i < floorCount(); ++i) {
        // The displayed floor sits at offset 0 and the others 80 points apart: halfway between
        // floors 0 and 1 they are at -40 and +40.
        const engine::Vec2 offset(0, (static_cast<float>(i) - displayed) * kFloorHeight);
        for (engine::Node* band : floorBands[i]) {
            if (band) band->setPosition(offset);
        }
        if (effectBands[i]) effectBands[i]->setPosition(offset);
    }
    if (floorMaps[0]) {
        // The exact comparison works because onUpdate ends its animation on the target value
        // itself rather than near it.
        if (engine::TMXLayer* bg = floorMaps[0]->getLayer("bg")) bg->setVisible(displayed == 0.0f);
    }
    int grey = 222;
    if (displayed >= 1.0f) {
        grey = 111;
    } else if (displayed > 0.0f) {
        // Blends from 222 on the ground floor to 111 on floor 1: at 0.5 the sum is 166.5, cut to
        // 166.
        grey = static_cast<int>((1.0f - displayed) * 222.0f + displayed * 111.0f);
    }
    const auto g = static_cast<std::uint8_t>(grey);
    backdrop->setColor({g, g, g});
}

bool GameSpriteLayer::isDragArea(float y) const {
    const Lib::Device* device = Lib::Device::getInstance();
    const float screenHeight = device->screenSize.y;
    float strip = 300.0f;
    if (device->displayType == 1 && screenHeight != 1024.0f && screenHeight != 2048.0f) strip = 200.0f;
    return y > strip;
}

void GameSpriteLayer::clampZoom(float& zoom) const { zoom = std::clamp(zoom, scaleMin, scaleMax); }

void GameSpriteLayer::onUpdate(float dt) {
    // The manager gets the zoom as it stands before this update's easing and gestures; their
    // changes reach it at the next update.
    QuarterViewManager::getInstance()->setScale(scale);

    const float floorStep = targetFloorF - displayedFloor;
    if (floorStep != 0.0f) {
        // Half the remaining way per update, whatever dt is: from 0 to 1 the values are 0.5, 0.75,
        // 0.875 and 0.9375, and then the rest is below the snap and it lands on 1.
        displayedFloor = std::fabs(floorStep) < kFloorSnap ? targetFloorF : displayedFloor + floorStep * 0.5f;
        _updateFloor(displayedFloor);
    }

    const float zoomStep = targetScale - scale;
    if (zoomStep != 0.0f) scale = std::fabs(zoomStep) > kZoomSnap ? scale + zoomStep * 0.5f : targetScale;

    if (camera.x != cameraTarget.x || camera.y != cameraTarget.z) {
        atRest = false;
        const Vector3 from(camera.x, 0, camera.y);
        Vector3 to;
        CMath_ios::vectorLerp(to, from, cameraTarget, 0.5f * moveSpeed);
        Vector3 gap = to - from;
        // The last step copies the target's exact coordinates, which is what lets the comparison
        // above find the camera at rest and gestures be read again.
        camera = CMath_ios::vector3Length(gap) <= kCameraSnap ? Vector2(cameraTarget.x, cameraTarget.z)
                                                               : Vector2(to.x, to.z);
    } else {
        atRest = true;
        handleGestures();
    }
    placeMaps();
}

void GameSpriteLayer::pan(const engine::Vec2& screenDelta) {
    // The drag factor grows slowly with the zoom: 0.65 at zoom 1 and 0.7 at zoom 2.
    const float k = scale / 20.0f + 0.65f - 0.05f;
    Vector2 ground;
    QuarterViewManager::getInstance()->calcDataVector(ground, Vector2(screenDelta.x * k, screenDelta.y * k));
    camera = withinWorld(Vector2(camera.x + ground.x, camera.y + ground.y));
    // The target follows the camera, otherwise the next update would glide back to where the drag
    // began.
    cameraTarget = Vector3(camera.x, cameraTarget.y, camera.y);
}

void GameSpriteLayer::handleGestures() {
    if (mousePan.x != 0.0f || mousePan.y != 0.0f) {
        pan(mousePan);
        mousePan = engine::Vec2();
    }
    // One record kind acts per update: a move hides a release, and either hides a zoom.
    if (isRecord(INPUT_MOVE)) {
        const Record& move = getRecord(INPUT_MOVE);
        if (isDragArea(move.second.y)) {
            pan(move.first);
            // Stays set until the release, so that lifting the finger after a pan does not clear
            // trouble under it.
            dragged = true;
        }
    } else if (isRecord(INPUT_RELEASE)) {
        if (!dragged && troubleTaps) clearTroubleAt(getRecord(INPUT_RELEASE).first);
        dragged = false;
    } else if (isRecord(INPUT_SPREAD) || isRecord(INPUT_PINCH)) {
        const Record& change = getRecord(isRecord(INPUT_SPREAD) ? INPUT_SPREAD : INPUT_PINCH);
        // The change is relative to the current zoom: a spread of 90 points at zoom 2 gives 2 + 2
        // × 90/900 = 2.2.
        float zoom = scale + scale * change.values[0] / kPinchPointsPerDoubling;
        clampZoom(zoom);
        scale = targetScale = zoom;
    }
}

void GameSpriteLayer::placeMaps() {
    Vector2 anchor;
    QuarterViewManager::getInstance()->calcMapAnchor(anchor, camera);
    for (int floor = 0; floor < kMaxFloors; ++floor) {
        engine::TMXTiledMap* map = floorMaps[floor];
        if (!map) continue;
        map->setPosition(screenCentre);
        // Floors share one screen point but differ slightly in anchor: with floor 1 as target,
        // floor 3 has its anchor 2/1024 of the map's height lower, which draws it that much
        // higher.
        map->setAnchorPoint({anchor.x, anchor.y - static_cast<float>(floor - targetFloor) / 1024.0f});
        map->setScale(scale);
        // The bands' children come back into depth order when they are next drawn or read (the
        // engine sorts before either), which is the same order as sorting here every frame, and
        // costs nothing in a game nobody watches.
    }
}

void GameSpriteLayer::clearTroubleAt(const Vector2& point) {
    if (SimTile* tile = TroubleTap::find(*this, {point.x, point.y})) State::clearEvent(tile);
}
