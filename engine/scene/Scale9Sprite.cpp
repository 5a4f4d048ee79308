/*
 * Draws a sprite frame as up to nine quads, cut by the cap insets in the picture and laid out to
 * fill the node's content size. The init functions retain the frame, settle the insets and set the
 * starting size; draw then slices each axis separately and combines the two results in a grid.
 * Nothing is cached between frames, so a new size or new insets show at the next draw.
 */
#include "engine/scene/Scale9Sprite.h"

#include <algorithm>

#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Along one axis: the picture's three spans and the drawn three spans.
struct Slices {
    float source[3];
    float drawn[3];
};

// Clamps the caps to the picture, so the three source spans are never negative and add up to
// total. With total 64, capStart 10 and capLength 44, the source is 10, 44, 10; a drawnTotal of
// 200 gives 10, 180, 10, while 10 is less than the 20 of borders and gives 5, 0, 5.
Slices slice(float total, float capStart, float capLength, float drawnTotal) {
    const float start = std::clamp(capStart, 0.0f, total);
    const float middle = std::clamp(capLength, 0.0f, total - start);
    const float end = total - start - middle;
    Slices s{{start, middle, end}, {start, 0.0f, end}};
    const float borders = start + end;
    if (drawnTotal < borders && borders > 0.0f) {
        // Too small for both borders: they shrink together and the middle vanishes.
        s.drawn[0] = start * drawnTotal / borders;
        s.drawn[2] = end * drawnTotal / borders;
    } else {
        s.drawn[1] = drawnTotal - borders;
    }
    return s;
}

}  // namespace

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    return createObjectWith<Scale9Sprite>([&](Scale9Sprite& s) { return s.initWithFile(file, rect, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return createObjectWith<Scale9Sprite>([&](Scale9Sprite& s) { return s.initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite::Scale9Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Scale9Sprite::~Scale9Sprite() {
    if (frame_) frame_->release();
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    const Rect whole(0, 0, texture->getContentSize().width, texture->getContentSize().height);
    // One empty side is enough to select the whole picture.
    const bool useWhole = rect.size.width <= 0 || rect.size.height <= 0;
    return initWithSpriteFrame(SpriteFrame::create(texture, useWhole ? whole : rect), capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return false;
    // The frame must be in place first, because both calls below read its size through
    // getOriginalSize, which is empty without a frame.
    assignRetained(frame_, frame);
    setCapInsets(capInsets);
    setPreferredSize(getOriginalSize());
    return true;
}

Size Scale9Sprite::getOriginalSize() const { return frame_ ? frame_->getRect().size : Size(); }

void Scale9Sprite::setPreferredSize(const Size& size) { setContentSize(size); }

void Scale9Sprite::setContentSize(const Size& size) {
    // Negative sizes become zero, and setPreferredSize comes through here too, so draw never gets
    // a negative length to slice.
    Node::setContentSize({std::max(size.width, 0.0f), std::max(size.height, 0.0f)});
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    const Size original = getOriginalSize();
    if (capInsets.size.width <= 0 && capInsets.size.height <= 0 && capInsets.origin == Vec2()) {
        // The default is worked out once from the current frame: a 60 by 30 picture gets (20, 10,
        // 20, 10).
        capInsets_ = Rect(original.width / 3, original.height / 3, original.width / 3, original.height / 3);
    } else {
        capInsets_ = capInsets;
    }
}

void Scale9Sprite::draw(Renderer& renderer, const Affine& transform) {
    if (!frame_) return;
    const Rect& frameRect = frame_->getRect();
    const Size& drawn = getContentSize();
    const Slices across = slice(frameRect.size.width, capInsets_.origin.x, capInsets_.size.width, drawn.width);
    // Picture rows run top down; drawn rows bottom up.
    const Slices down = slice(frameRect.size.height, capInsets_.origin.y, capInsets_.size.height, drawn.height);

    SpriteQuad quad;
    quad.texture = frame_->getTexture();
    quad.rotated = frame_->isRotated();
    const Color3B& c = getColor();
    quad.color = {c.r, c.g, c.b, getDisplayedOpacity()};

    float sourceY = 0.0f;
    // Source rows advance from the picture's top, so the drawn position starts at the node's top
    // edge and moves down by each row's height.
    float drawnTop = drawn.height;
    for (int row = 0; row < 3; ++row) {
        float sourceX = 0.0f;
        float drawnX = 0.0f;
        const float drawnHeight = down.drawn[row];
        for (int column = 0; column < 3; ++column) {
            const float sw = across.source[column];
            const float sh = down.source[row];
            const float dw = across.drawn[column];
            // Empty pieces are skipped, which also keeps sw and sh from being zero in the scaling
            // divisions below.
            if (sw > 0 && sh > 0 && dw > 0 && drawnHeight > 0) {
                // A picture stored turned in its sheet has its pieces turned too.
                quad.source = quad.rotated ? Rect(frameRect.origin.x + frameRect.size.height - sourceY - sh,
                                                  frameRect.origin.y + sourceX, sw, sh)
                                           : Rect(frameRect.origin.x + sourceX, frameRect.origin.y + sourceY, sw, sh);
                // The quad keeps the piece's source size and the transform stretches it: a
                // 44-pixel middle drawn 180 wide is scaled by 180 / 44, while an unshrunk corner
                // is scaled by 1.
                quad.width = sw;
                quad.height = sh;
                quad.transform = transform * Affine::translation(drawnX, drawnTop - drawnHeight) *
                                 Affine::scaling(dw / sw, drawnHeight / sh);
                renderer.drawQuad(quad);
            }
            sourceX += sw;
            drawnX += dw;
        }
        sourceY += down.source[row];
        drawnTop -= drawnHeight;
    }
}

}  // namespace engine
