#pragma once
// What every touchable widget asks before it takes a touch.

#include "engine/base/Types.h"

namespace engine {

class Node;

// The node is in the running scene and neither it nor any ancestor is hidden.
bool isShownOnScreen(const Node& node);
// The design-space point lies on the node's content rectangle. A node scaled to nothing (a
// closed dialog, say) contains no point.
bool containsWorldPoint(const Node& node, const Vec2& worldPoint);

}  // namespace engine
