#pragma once
// Whether a world point lies inside the station's grid.

#include "math/Vector.h"

namespace State {

// 0 <= x < columns, 0 <= y < floors and 0 <= z < rows of the tile graph, compared as floats.
bool isArea(const Vector3& p);

}  // namespace State
