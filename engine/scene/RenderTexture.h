#pragma once
// An off-screen picture that nodes are drawn into and that then shows as a sprite. Drawing
// happens when asked (begin, visit the nodes, end), not every frame, so a picture made of many
// draws (a text outline) costs one quad per frame afterwards.
//
//     target->beginWithClear({0, 0, 0, 0});
//     target->visit(label);   // the label at its own position in the target's pixels
//     target->end();

#include <optional>

#include "engine/scene/Node.h"

namespace engine {

class Sprite;
class Texture;

class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;
    bool init(int width, int height);

    // Starts drawing into the picture, keeping what it holds.
    void begin();
    // Starts drawing into the picture after filling it with one colour.
    void beginWithClear(const Color4B& color);
    // Draws a node (and its children) into the picture: the node's position is in the picture's
    // pixels, origin bottom left.
    void visit(Node* node);
    using Node::visit;
    void end();
    // Fills the picture with one colour.
    void clear(const Color4B& color);

    // The sprite that shows the picture (anchored at its bottom left inside this node).
    Sprite* getSprite() const { return sprite_; }
    Texture* getTexture() const { return texture_; }

    void draw(Renderer& renderer, const Affine& transform) override;

private:
    void start(std::optional<Color4B> clear);

    Texture* texture_ = nullptr;
    Sprite* sprite_ = nullptr;
    bool drawing_ = false;
};

}  // namespace engine
