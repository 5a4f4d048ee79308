/*
 * Adds the two edge strips as children of a scene, each on its own, so one missing picture doesn't
 * cost the other.
 */
#include "ui/ScreenBorders.h"

#include <utility>

#include "engine/scene/Sprite.h"

void addScreenBorders(engine::Node* scene) {
    for (const auto& [picture, y] : {std::pair{"border_under.png", 0.0f}, std::pair{"border_upper.png", 1048.0f}}) {
        engine::Sprite* border = engine::Sprite::create(picture);
        if (!border) continue;  // the engine has named the missing picture
        border->setAnchorPoint({0, 0});
        // With the anchor at the lower left corner, y is the strip's lower edge.
        border->setPosition(0, y);
        scene->addChild(border);
    }
}
