#pragma once
// The map viewer of `ekimae view FILE.tmx...`: a station's floors (one map file per floor, in
// order) to look at. Drag to pan, the wheel, a pinch or +/- to zoom, Page Up/Down or the arrow
// keys to change floors, Escape to quit.

#include <string>
#include <vector>

#include "engine/input/DesktopInput.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"

class FloorStack;
namespace engine {
class Label;
}

class MapViewerScene : public engine::Scene, public engine::StandardTouchHandler, public engine::DesktopInputHandler {
public:
    static constexpr float kMinScale = 0.05f;
    static constexpr float kMaxScale = 8.0f;

    // Null when none of the files is a map that loads (each failure is logged).
    static MapViewerScene* create(const std::vector<std::string>& files);
    bool init(const std::vector<std::string>& files);

    void onEnter() override;
    void onExit() override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onMouseWheel(float notches, const engine::Vec2& point) override;
    void onKeyPressed(engine::Key key) override;
    void onMouseDragged(engine::MouseButton button, const engine::Vec2& point, const engine::Vec2& delta) override;

    FloorStack* getFloors() const { return floors_; }

private:
    // Zooms by `factor` keeping the design point `centre` where it is.
    void zoom(float factor, const engine::Vec2& centre);
    // Puts the floors there, or as near as keeps a part of the map in the window.
    void moveFloors(const engine::Vec2& position);
    void showFloor(int floor);

    FloorStack* floors_ = nullptr;
    engine::Label* caption_ = nullptr;
    std::vector<std::string> names_;
};
