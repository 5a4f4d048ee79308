/*
 * Shows one sprite frame as a single quad. Files, frame names and whole textures are all turned
 * into a SpriteFrame first, and the init functions for them end in setSpriteFrame, which holds the
 * reference and sizes the node. From then on draw reads the texture, rectangle and trimming from
 * that frame, so swapping the frame is enough to change the picture.
 */
#include "engine/scene/Sprite.h"

#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

namespace engine {

Sprite* Sprite::create() { return createObject<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
    return createObjectWith<Sprite>([&](Sprite& s) { return s.initWithFile(file); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createObjectWith<Sprite>([&](Sprite& s) { return s.initWithSpriteFrameName(name); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createObjectWith<Sprite>([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return createObjectWith<Sprite>([&](Sprite& s) { return s.initWithTexture(texture); });
}

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Sprite::~Sprite() {
    if (frame_) frame_->release();
}

bool Sprite::init() { return true; }

bool Sprite::initWithFile(const std::string& file) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame && initWithSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture* texture) {
    if (!texture) return false;
    // A bare texture is wrapped in a frame that covers all of it, so draw has only one case to
    // handle.
    SpriteFrame* frame = SpriteFrame::create(texture, Rect(0, 0, texture->getContentSize().width,
                                                           texture->getContentSize().height));
    return initWithSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    assignRetained(frame_, frame);
    // Uses the untrimmed size, so trimmed frames of one animation keep the same anchor point and
    // bounds. With a null frame the old content size stays and draw does nothing.
    if (frame_) setContentSize(frame_->getOriginalSize());
}

Texture* Sprite::getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

Rect Sprite::getTextureRect() const { return frame_ ? frame_->getRect() : Rect(); }

void Sprite::draw(Renderer& renderer, const Affine& transform) {
    if (!frame_) return;
    const Rect& rect = frame_->getRect();
    const Size& full = frame_->getOriginalSize();
    // A trimmed picture sits inside the full frame at its offset; flips mirror that offset too.
    Vec2 offset = frame_->getOffset();
    if (isFlippedX()) offset.x = -offset.x;
    if (flippedY_) offset.y = -offset.y;
    // Offsets are measured between centres. A 60 by 40 rectangle in a 100 by 80 frame with offset
    // (10, -5) lands at left 20 + 10 = 30 and bottom 20 - 5 = 15. Flipped in x, left becomes 10,
    // which swaps the 30 and 10 pixel side margins.
    const float left = (full.width - rect.size.width) / 2.0f + offset.x;
    const float bottom = (full.height - rect.size.height) / 2.0f + offset.y;

    SpriteQuad quad;
    quad.texture = frame_->getTexture();
    quad.source = rect;
    quad.rotated = frame_->isRotated();
    quad.transform = transform * Affine::translation(left, bottom);
    quad.width = rect.size.width;
    quad.height = rect.size.height;
    const Color3B& c = getColor();
    quad.color = {c.r, c.g, c.b, getDisplayedOpacity()};
    quad.blend = blend_;
    quad.flipX = isFlippedX();
    quad.flipY = flippedY_;
    renderer.drawQuad(quad);
}

}  // namespace engine
