#pragma once
// The node a station is drawn in: one tiled map per floor, two drawing bands and an effect band
// per floor, a backdrop, a camera that pans and zooms, and the change of the shown floor with a
// short animation. It reads its gesture records once per frame: a one-finger drag pans, two
// fingers zoom, and a finger lifted without dragging clears the trouble on the tile under it.

#include <string>

#include "engine/input/DesktopInput.h"
#include "math/Vector.h"
#include "world/InputBaseLayer.h"

namespace engine {
class LayerColor;
class SpriteBatchNode;
class TMXTiledMap;
}  // namespace engine

// On the desktop the mouse wheel zooms like a spread or pinch and a right- or middle-button drag
// pans, besides the touch gestures.
class GameSpriteLayer : public InputBaseLayer, public engine::DesktopInputHandler {
public:
    // A wheel notch zooms like two fingers moving this many points apart.
    static constexpr float kWheelNotchPoints = 30.0f;

    static constexpr int kMaxFloors = 8;
    static constexpr float kFloorHeight = 80.0f;

    static GameSpriteLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onMouseWheel(float notches, const engine::Vec2& point) override;
    void onMouseDragged(engine::MouseButton button, const engine::Vec2& point, const engine::Vec2& delta) override;

    virtual void onUpdate(float dt);
    virtual void addBgMap(engine::TMXTiledMap* map);
    // The floor's map, with its two sprite bands and effect band drawing from `sheet`.
    virtual void addTileMap(engine::TMXTiledMap* map, int floor, const std::string& sheet);
    virtual void addSprite(engine::Node* sprite, int floor, int band);
    virtual void removeSprite(engine::Node* sprite, int floor, int band);
    virtual void changeSprite(engine::Node* sprite, int fromFloor, int toFloor, int band);
    virtual void addEffectSprite(engine::Node* sprite, int floor);
    virtual void removeEffectSprite(engine::Node* sprite, int floor);
    // Shows a floor at once.
    virtual void setTargetFloor(int floor);
    // Moves to a floor over the next frames.
    virtual void moveTargetFloor(int floor);
    virtual int getTargetFloor() const { return targetFloor; }
    // Puts the camera (and its target) on a map point (column, row) without movement; the point,
    // like the glide's target, is kept within a few tiles of the map.
    void setPosition(const engine::Vec2& cell) override;
    // The camera glides to (column, row) of the point.
    virtual void moveTargetPosition(const Vector3& point);
    virtual void setMoveTargetSpeed(float speed) { moveSpeed = speed; }
    virtual void moveTargetScale(float zoom) { targetScale = zoom; }
    // True while the camera is at its target.
    virtual bool isTouchable() const { return atRest; }
    virtual void setScaleRange(float minimum, float maximum);
    // Whether a finger lifted without dragging clears the trouble under it (not in a paused game,
    // where only the view may change).
    void setTroubleTaps(bool on) { troubleTaps = on; }
    // Pans by a drag of `screenDelta` points at the next update, as a right-button drag does.
    void panBy(const engine::Vec2& screenDelta) { mousePan += screenDelta; }
    // Places the floors for a displayed floor d (between two floors while animating).
    virtual void _updateFloor(float displayed);
    // The zoom (not the node's scale): sets both the scale and its target.
    void setScale(float zoom) override;
    float getScale() const override { return scale; }

    // Columns, floors, rows; puts the camera on the middle of the map.
    void createWorld(const Vector3& size);
    const Vector3& getWorldSize() const { return worldSize; }
    const Vector2& getCamera() const { return camera; }
    float getDisplayedFloor() const { return displayedFloor; }
    engine::LayerColor* getBackdrop() const { return backdrop; }
    engine::TMXTiledMap* getFloorMap(int floor) const { return floorMaps[floor]; }
    engine::SpriteBatchNode* getBand(int floor, int band) const { return floorBands[floor][band]; }
    engine::Node* getEffectBand(int floor) const { return effectBands[floor]; }

protected:
    // How far up the screen a drag must be to pan (the control strip below does not pan).
    virtual bool isDragArea(float y) const;
    // The zoom range of pinches and spreads.
    virtual void clampZoom(float& zoom) const;
    // Moves a sprite to the same band of another floor.
    void moveSpriteToFloor(engine::Node* sprite, int fromFloor, int toFloor, int band);
    // Clears the trouble the lifted finger means (see TroubleTap.h), on the shown floor or the one
    // above it.
    void clearTroubleAt(const Vector2& point);

private:
    void _addSubLayer(int floor, const std::string& sheet);
    void handleGestures();
    // Moves the camera by a drag on the screen.
    void pan(const engine::Vec2& screenDelta);
    // The cell nearest to `cell` within the map and a margin of a few tiles around it, so that no
    // drag or glide leaves the window without the station.
    Vector2 withinWorld(const Vector2& cell) const;
    void placeMaps();
    int floorCount() const;

    engine::TMXTiledMap* bgMap = nullptr;
    engine::TMXTiledMap* floorMaps[kMaxFloors] = {};
    engine::SpriteBatchNode* floorBands[kMaxFloors][2] = {};
    engine::Node* effectBands[kMaxFloors] = {};
    engine::LayerColor* backdrop = nullptr;
    Vector3 worldSize;
    int targetFloor = 0;
    float targetFloorF = 0.0f;
    float displayedFloor = 0.0f;
    Vector2 camera;
    Vector2 screenCentre{320.0f, 568.0f};
    float scaleMin = 0.5f;
    float scaleMax = 4.0f;
    float scale = 1.0f;
    float targetScale = 1.0f;
    bool dragged = false;
    bool troubleTaps = true;
    engine::Vec2 mousePan;  // right/middle-button drags since the last frame
    Vector3 cameraTarget;
    bool atRest = true;
    float moveSpeed = 1.0f;
};
