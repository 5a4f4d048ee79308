#pragma once
// A nine-slice picture: the four corners keep their size, the edges stretch along one axis and the
// centre along both, so a small panel picture fills any preferred size. When the preferred size
// is smaller than two corners together, the corners shrink to fit.

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

class Scale9Sprite : public Node {
public:
    // `rect`: the part of the picture to use, in pixels from its top left (an empty rect: all of
    // it). `capInsets`: the centre part inside that rect, as (x, y, width, height) from its top
    // left, e.g. Rect(10, 10, 44, 44) for 10-pixel borders on a 64-pixel picture; an empty rect
    // takes the middle third. Null (with a log line) when the picture is missing.
    static Scale9Sprite* create(const std::string& file, const Rect& rect = {}, const Rect& capInsets = {});
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = {});
    Scale9Sprite();
    ~Scale9Sprite() override;
    bool initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets);
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    // The drawn size (also the content size).
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return getContentSize(); }
    void setContentSize(const Size& size) override;
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets_; }
    // The size of the picture's rect.
    Size getOriginalSize() const;

    void draw(Renderer& renderer, const Affine& transform) override;

private:
    SpriteFrame* frame_ = nullptr;
    Rect capInsets_;
};

}  // namespace engine
