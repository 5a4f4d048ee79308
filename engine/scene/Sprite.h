#pragma once
// A picture node: a sprite frame (a rectangle of a texture) drawn with the node's anchor,
// scale, flips, opacity, colour and blend mode. Its content size is the frame's full size.

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture;

class Sprite : public Node {
public:
    // An empty sprite (draws nothing until it gets a frame).
    static Sprite* create();
    // From an image file found through the search paths; null (and a log line) when missing.
    static Sprite* create(const std::string& file);
    // From the sprite-frame cache; null (and a log line) when no frame has that name.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture* texture);

    Sprite();
    ~Sprite() override;
    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithSpriteFrameName(const std::string& name);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture* texture);

    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    Texture* getTexture() const;
    // The frame's rectangle in its texture, in pixels.
    Rect getTextureRect() const;

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }

    void draw(Renderer& renderer, const Affine& transform) override;

private:
    SpriteFrame* frame_ = nullptr;
    BlendMode blend_ = BlendMode::Alpha;
    bool flippedY_ = false;
};

}  // namespace engine
