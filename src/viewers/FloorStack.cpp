/*
 * Arranges the maps around the node's own origin: the shown floor lies at y 0 and the others are
 * shifted up or down from it. Changing floors therefore moves the maps and leaves the node's
 * position and scale to its owner. The size methods measure the maps without the node's scale.
 */
#include "viewers/FloorStack.h"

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
        // With floor 1 of three shown, the floors lie at -80, 0 and 80.
        map->setPosition(0, static_cast<float>(i - shown_) * kFloorHeight);
        map->setOpacity(i == shown_ ? 255 : kOtherFloorOpacity);
    }
}

engine::Size FloorStack::largestFloor() const {
    engine::Size largest;
    for (const engine::TMXTiledMap* map : floors_) {
        largest.width = std::max(largest.width, map->getContentSize().width);
        largest.height = std::max(largest.height, map->getContentSize().height);
    }
    return largest;
}

float FloorStack::fittingScale(const engine::Size& area) const {
    const engine::Size largest = largestFloor();
    if (largest.width <= 0 || largest.height <= 0) return 1.0f;
    // The tighter direction decides: a map of 1800 by 600 in an area of 900 by 600 gives 0.5.
    return std::min(area.width / largest.width, area.height / largest.height);
}
