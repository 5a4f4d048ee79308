#pragma once
// The floors of a station stacked for looking at: one map per floor, each floor 80 points above
// the one below it, the shown floor drawn fully and the others faintly. Used by the map viewer
// and the start screen.

#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class TMXTiledMap;
}

class FloorStack : public engine::Node {
public:
    static constexpr float kFloorHeight = 80.0f;
    static constexpr std::uint8_t kOtherFloorOpacity = 80;

    // Floors in order, from the lowest; the maps must be loaded (none of them null).
    static FloorStack* create(const std::vector<engine::TMXTiledMap*>& floors);
    bool init(const std::vector<engine::TMXTiledMap*>& floors);

    void showFloor(int floor);
    int getShownFloor() const { return shown_; }
    int getFloorCount() const { return static_cast<int>(floors_.size()); }
    engine::TMXTiledMap* getFloor(int floor) const { return floors_[static_cast<size_t>(floor)]; }
    // The width and height of the largest floor, unscaled.
    engine::Size largestFloor() const;
    // The scale at which the largest floor fits into `area`.
    float fittingScale(const engine::Size& area) const;

private:
    std::vector<engine::TMXTiledMap*> floors_;  // children
    int shown_ = 0;
};
