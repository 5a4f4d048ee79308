/*
 * Inverts a transform and finds the box around a transformed rectangle.
 */
#include "engine/base/Affine.h"

#include <algorithm>

namespace engine {

Affine Affine::inverse() const {
    const float det = a * d - b * c;
    if (det == 0.0f) return identity();  // a node scaled to zero: nothing maps back, keep points as they are
    const float inv = 1.0f / det;
    // Inverts the linear part, then carries the translation back through it: scale 2 with tx = 6
    // becomes scale 0.5 with tx = -3.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect Affine::applyToRect(const Rect& rect) const {
    // Rotation or skew can make any corner the outermost, so two opposite ones wouldn't do.
    const Vec2 corners[4] = {apply({rect.minX(), rect.minY()}), apply({rect.maxX(), rect.minY()}),
                             apply({rect.minX(), rect.maxY()}), apply({rect.maxX(), rect.maxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
