/*
 * Creates the building's sprite at half size and, in setZOrder, places and sorts it by its cell.
 */
#include "world/BuildingObject.h"

#include "world/GameSprite.h"

BuildingObject* BuildingObject::create(const std::string& name) { return makeObject<BuildingObject>(name); }

BuildingObject::~BuildingObject() { engine::assignRetained(sprite, static_cast<GameSprite*>(nullptr)); }

bool BuildingObject::init(const std::string& name) {
    // A building without a name is valid and simply has no picture.
    if (name.empty()) return true;
    engine::assignRetained(sprite, GameSprite::create(name));
    if (sprite) sprite->setScale(0.5f);
    return true;
}

void BuildingObject::setAnchorPoint(const Vector2& anchor, int) {
    if (sprite) sprite->setAnchorPoint(anchor);
}

void BuildingObject::setScale(float scale) {
    if (sprite) sprite->setScale(scale);
}

void BuildingObject::setZOrder() {
    // Updated even without a sprite, so getScreenPosition stays current.
    screenPosition = projectOnCell();
    if (sprite) placeSprite(sprite, screenPosition);
}
