#pragma once
// Scenes and layers fill the design area: their bottom-left corner sits at their position and
// they scale about their centre.

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

// A layer filled with one colour (its opacity is the colour's alpha).
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init(const Color4B& color, float width, float height);
    bool init(const Color4B& color);
    void draw(Renderer& renderer, const Affine& transform) override;
};

}  // namespace engine
