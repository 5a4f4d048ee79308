#pragma once
// Axis-aligned boxes: a 3-D one by its corners and a ground-plane one by centre and half extents.

#include "math/Vector.h"

// Six floats: minimum x, y, z, then maximum x, y, z.
struct AABB {
    Vector3 min;
    Vector3 max;
};
// The box test reads a box as packed floats.
static_assert(sizeof(AABB) == 6 * sizeof(float));

// A box on the ground plane (x, z).
struct AABB2D {
    float centerX = 0.0f;
    float centerZ = 0.0f;
    float halfX = 0.0f;
    float halfZ = 0.0f;
};
