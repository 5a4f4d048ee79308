/*
 * Tells whether a node can be seen and whether a point lies on it, testing the point in the node's
 * own space.
 */
#include "engine/ui/NodeHit.h"

#include "engine/scene/Node.h"

namespace engine {

bool isShownOnScreen(const Node& node) {
    if (!node.isRunning()) return false;
    for (const Node* n = &node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

bool containsWorldPoint(const Node& node, const Vec2& worldPoint) {
    const Affine toWorld = node.getNodeToWorldTransform();
    // A zero determinant, as with a scale of 0, has no inverse.
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0.0f) return false;
    const Vec2 p = toWorld.inverse().apply(worldPoint);
    const Size& size = node.getContentSize();
    // The edges count as inside, so neighbours that share one both contain its points.
    return p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height;
}

}  // namespace engine
