#pragma once
// What the tile graph needs of the ground object drawn on a cell: a way to change its floor
// picture. The object manager's ground objects implement it by changing their upper sprite, so
// the tile graph shows crowd and trouble levels without knowing the sprite layer.

#include <string>

class GroundPicture {
public:
    virtual ~GroundPicture() = default;
    // Shows another floor picture (a sprite frame name) on the cell.
    virtual void changeFloorPicture(const std::string& file) = 0;
};
