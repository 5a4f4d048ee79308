#include "world/TroubleTap.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/scene/SpriteBatchNode.h"
#include "world/BaseObject.h"
#include "world/GameSpriteLayer.h"
#include "world/QuarterViewManager.h"
#include "world/SimTile.h"
#include "world/SimTileData.h"

namespace {

using engine::Vec2;

float cross(const Vec2& o, const Vec2& a, const Vec2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float distanceToSegment(const Vec2& p, const Vec2& a, const Vec2& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    const float t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// 0 inside the convex quadrilateral (corners in order, either way round), else the distance to its rim.
float distanceToQuad(const Vec2& p, const Vec2 (&q)[4]) {
    bool anyBelow = false, anyAbove = false;
    float nearest = INFINITY;
    for (int i = 0; i < 4; ++i) {
        const float side = cross(q[i], q[(i + 1) % 4], p);
        anyBelow = anyBelow || side < 0;
        anyAbove = anyAbove || side > 0;
        nearest = std::min(nearest, distanceToSegment(p, q[i], q[(i + 1) % 4]));
    }
    return anyBelow && anyAbove ? nearest : 0.0f;
}

// A candidate's rank, smallest first: the distance; then, at the same distance (the finger on two
// things at once), a picture before a floor (pictures are drawn over the floors), the shown floor
// before the one above, and the picture drawn on top.
struct Rank {
    float distance;
    bool floorPart;
    bool otherFloor;
    int depth;  // minus the picture's drawing order
    bool operator<(const Rank& o) const {
        return std::tie(distance, floorPart, otherFloor, depth) < std::tie(o.distance, o.floorPart, o.otherFloor, o.depth);
    }
};

bool inTrouble(const BaseObject& object) {
    const std::string& state = object.getStateName();
    return state == "slip" || state == "angry";
}

}  // namespace

namespace TroubleTap {

SimTile* find(const GameSpriteLayer& layer, const Vec2& finger) {
    QuarterViewManager* view = QuarterViewManager::getInstance();
    AArray<SimTile*>& troubled = SimTileData::getInstance()->getEventList();
    const int shown = layer.getTargetFloor();
    SimTile* best = nullptr;
    Rank bestRank{kReach, false, false, 0};
    auto consider = [&](SimTile* tile, const Rank& rank) {
        if (rank.distance > kReach || (best && !(rank < bestRank))) return;
        best = tile;
        bestRank = rank;
    };
    for (int i = 0; i < troubled.getCount(); ++i) {
        SimTile* tile = troubled.get(i);
        if (tile->getParam(TILE_PARAM_EVENT).getInt() == 0) continue;
        const Vector3& cell = tile->getPosition();
        const int floor = static_cast<int>(cell.y);
        if ((floor != shown && floor != shown + 1) || floor >= GameSpriteLayer::kMaxFloors) continue;
        // Each floor is drawn in its band in the projection's own space: through the band's
        // transform (camera, zoom and floor offset alike) to the screen.
        const engine::Node* band = layer.getBand(floor, 0);
        if (!band) continue;
        // The cell point is the top vertex of the cell's drawn diamond.
        Vec2 diamond[4];
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            Vector3 drawn;
            view->calc(drawn, Vector3(cell.x + corners[k][0], 0, cell.z + corners[k][1]));
            diamond[k] = band->convertToWorldSpace({drawn.x, drawn.y});
        }
        consider(tile, {distanceToQuad(finger, diamond), true, floor != shown, 0});
        for (List* node = tile->getObjectChain()->getNext(); node; node = node->getNext()) {
            const auto* object = static_cast<const BaseObject*>(node);
            const engine::Node* picture = object->getSprite();
            if (!picture || !picture->isVisible() || !inTrouble(*object)) continue;
            const engine::Size& size = picture->getContentSize();
            const Vec2 box[4] = {picture->convertToWorldSpace({0, 0}), picture->convertToWorldSpace({size.width, 0}),
                                 picture->convertToWorldSpace({size.width, size.height}),
                                 picture->convertToWorldSpace({0, size.height})};
            consider(tile, {distanceToQuad(finger, box), false, floor != shown, -picture->getLocalZOrder()});
        }
    }
    return best;
}

}  // namespace TroubleTap
