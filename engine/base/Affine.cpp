#include "engine/base/Affine.h"

namespace engine {

Affine Affine::inverse() const {
    const float det = a * d - b * c;
    if (det == 0.0f) return identity();  // a node scaled to zero: nothing maps back, keep points as they are
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
