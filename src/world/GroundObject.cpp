/*
 * Owns up to two half-size floor pictures of one cell and keeps their place, visibility and
 * opacity in step with the cell and the shown floor. Either slot may be empty, so each use tests
 * it first.
 */
#include "world/GroundObject.h"

#include "world/GameSprite.h"
#include "world/ObjectManager.h"

namespace {
constexpr float kWorldPictureScale = 0.5f;
constexpr std::uint8_t kOtherFloorOpacity = 127;
}  // namespace

GroundObject* GroundObject::create(const std::string& upper, const std::string& lower) { return makeObject<GroundObject>(upper, lower); }

GroundObject::~GroundObject() {
    for (GameSprite*& sprite : sprites) engine::assignRetained(sprite, static_cast<GameSprite*>(nullptr));
}

bool GroundObject::init(const std::string& upper, const std::string& lower) {
    createSprite(upper, 0);
    createSprite(lower, 1);
    return true;
}

void GroundObject::createSprite(const std::string& name, int index) {
    if (name.empty()) return;
    GameSprite* sprite = GameSprite::create(name);
    if (sprite) sprite->setScale(kWorldPictureScale);
    // A picture that fails to load passes null here and empties the slot, whereas an empty name
    // returns earlier and keeps the old picture.
    engine::assignRetained(sprites[index], sprite);
}

void GroundObject::setAnchorPoint(const Vector2& anchor, int index) {
    if (sprites[index]) sprites[index]->setAnchorPoint(anchor);
}

void GroundObject::setZOrder() {
    screenPosition = projectOnCell();
    for (GameSprite* sprite : sprites) {
        if (sprite) placeSprite(sprite, screenPosition);
    }
}

void GroundObject::setTargetFloor(int floor) {
    GameSprite* upper = sprites[0];
    GameSprite* lower = sprites[1];
    // The object's y is its floor; the cast drops any fraction, so 1.5 counts as floor 1.
    if (static_cast<int>(position.y) == floor) {
        for (GameSprite* sprite : sprites) {
            if (!sprite) continue;
            sprite->setVisible(true);
            sprite->setOpacity(255);
        }
    } else if (upper) {
        upper->setVisible(true);
        upper->setOpacity(kOtherFloorOpacity);
        if (lower) lower->setVisible(false);
    } else if (lower) {
        // The lower picture stands in, faint, only where the cell has no upper one.
        lower->setVisible(true);
        lower->setOpacity(kOtherFloorOpacity);
    }
}

void GroundObject::changeFloorPicture(const std::string& file) {
    // Index 0 is the upper picture; the lower one stays as it is.
    ObjectManager::getInstance()->changeGroundSprite(this, file, 0);
}
