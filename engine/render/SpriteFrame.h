#pragma once
// A named picture: a rectangle of a texture, possibly trimmed or stored turned in a sheet.

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture;

class SpriteFrame : public Ref {
public:
    // rect: in texture pixels (top-left origin), the unrotated size of the trimmed picture.
    // offset: centre of the trimmed picture minus centre of the original, +y up.
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated = false, const Vec2& offset = {},
                               const Size& originalSize = {});
    ~SpriteFrame() override;
    bool init(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    Texture* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    // The picture's full size before trimming; what a sprite of this frame measures.
    const Size& getOriginalSize() const { return originalSize_; }

private:
    Texture* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
