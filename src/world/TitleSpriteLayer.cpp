/*
 * Creates the title demo's layer, passes its floor changes straight on and limits its zoom.
 */
#include "world/TitleSpriteLayer.h"

#include <algorithm>

TitleSpriteLayer* TitleSpriteLayer::create() { return engine::createObject<TitleSpriteLayer>(); }

void TitleSpriteLayer::changeSprite(engine::Node* sprite, int fromFloor, int toFloor, int band) {
    moveSpriteToFloor(sprite, fromFloor, toFloor, band);
}

// Works in place: 5 becomes 4, 0.5 becomes 1.
void TitleSpriteLayer::clampZoom(float& zoom) const { zoom = std::clamp(zoom, 1.0f, 4.0f); }
