/*
 * Keeps a list of tile maps as children, later ones drawn above earlier ones, and slides them
 * vertically so that the chosen one sits at y 0. init refuses an empty list, and showFloor relies
 * on that when it clamps.
 */
#include "app/FloorStack.h"

#include <algorithm>

#include "engine/tmx/TMXTiledMap.h"

FloorStack* FloorStack::create(const std::vector<engine::TMXTiledMap*>& floors) {
    return engine::createObject<FloorStack>(floors);
}

bool FloorStack::init(const std::vector<engine::TMXTiledMap*>& floors) {
    if (floors.empty()) return false;
    floors_ = floors;
    for (size_t i = 0; i < floors_.size(); ++i) {
        floors_[i]->setAnchorPoint({0.5f, 0.5f});
        addChild(floors_[i], static_cast<int>(i));
    }
    showFloor(0);
    return true;
}

void FloorStack::showFloor(int floor) {
    shown_ = std::clamp(floor, 0, getFloorCount() - 1);
    for (int i = 0; i < getFloorCount(); ++i) {
        engine::TMXTiledMap* map = floors_[static_cast<size_t>(i)];
        // With floor 1 shown, floor 0 lies one kFloorHeight below it and floor 2 one above.
        map->setPosition(0, static_cast<float>(i - shown_) * kFloorHeight);
        map->setOpacity(i == shown_ ? 255 : kOtherFloorOpacity);
    }
}

float FloorStack::fittingScale(const engine::Size& area) const {
    float width = 0.0f, height = 0.0f;
    for (const engine::TMXTiledMap* map : floors_) {
        width = std::max(width, map->getContentSize().width);
        height = std::max(height, map->getContentSize().height);
    }
    // Without a measurable map the divisions below would be by zero.
    if (width <= 0 || height <= 0) return 1.0f;
    return std::min(area.width / width, area.height / height);
}
