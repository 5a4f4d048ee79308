/*
 * Loads a world picture by name, trying the sprite frame cache before an image file, and rejects
 * it unless both sides are plausible pixel counts. Loading then stores the whole-pixel size and
 * derives the default anchor from it, so the size must be set before an anchor given in pixels.
 */
#include "world/GameSprite.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/cache/SpriteFrameCache.h"

namespace {
// Where a picture touches the ground: this many pixels above its bottom edge.
constexpr int kGroundLine = 16;
// Pictures are whole pixels and far smaller; a size outside this range is a broken frame.
constexpr float kLargestSide = 65536.0f;

bool isPictureSide(float side) { return side >= 0.0f && side <= kLargestSide; }  // false for NaN
}  // namespace

GameSprite* GameSprite::create(const std::string& name) {
    return engine::createObjectWith<GameSprite>([&](GameSprite& s) { return s.init(name); });
}

bool GameSprite::initPicture(const std::string& name) {
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        return initWithSpriteFrame(frame);
    }
    return initWithFile(name);
}

bool GameSprite::init(const std::string& name) {
    if (!initPicture(name)) return false;
    const engine::Size& picture = getContentSize();
    // Checked before the casts below, because converting NaN or a float beyond int's range to int
    // is undefined.
    if (!isPictureSide(picture.width) || !isPictureSide(picture.height)) {
        engine::log("sprite %s: the picture size %gx%g is not a size in pixels", engine::quotedForLog(name).c_str(),
                    double(picture.width), double(picture.height));
        return false;
    }
    setSize(static_cast<int>(picture.width), static_cast<int>(picture.height));
    setAnchor(static_cast<int>(size.x) / 2, kGroundLine);
    return true;
}

void GameSprite::setSize(int width, int height) { size = Vector2(static_cast<float>(width), static_cast<float>(height)); }

void GameSprite::setAnchor(int x, int y) {
    // Turns pixels into fractions of the picture: at 64 × 128 the default anchor (32, 16) becomes
    // (0.5, 0.125). A zero side gives 0 instead of a division by zero.
    setAnchorPoint({size.x > 0 ? static_cast<float>(x) / size.x : 0.0f, size.y > 0 ? static_cast<float>(y) / size.y : 0.0f});
}

void GameSprite::setAnchorPoint(const engine::Vec2& a) {
    anchor = a;
    engine::Sprite::setAnchorPoint(a);
}
