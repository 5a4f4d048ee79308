/*
 * Takes the Euclidean length of a vector: (3, 4) gives 5.
 */
#include "engine/base/Types.h"

#include <cmath>

namespace engine {

float Vec2::length() const { return std::sqrt(x * x + y * y); }

}  // namespace engine
