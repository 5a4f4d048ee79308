#pragma once
// Which ground objects a floor map places: the data half of placing them. The scenes create one
// ground object per entry, register it with the object manager at its cell and hand it to the
// tile there, so that the tile can change its floor picture.

#include <string>
#include <vector>

#include "math/Vector.h"

class TMXObject;

struct GroundPlacement {
    int column = 0;
    int row = 0;
    int code = 0;             // the "ground" layer's cell code
    std::string file[2];      // upper and lower picture; "" for none
    Vector2 anchor[2];        // their anchor points
    bool mirror[2] = {};      // pictures drawn mirrored horizontally
};

// The placements of one floor in row order, then column order: every cell whose "ground" code
// has at least one picture in the object table.
std::vector<GroundPlacement> getGroundPlacements(const TMXObject& map);
