/*
 * Sets up scenes and layers to cover the window size the Director reports, and draws the coloured
 * layer as one rectangle. The size is read once during init, and a LayerColor may then replace it
 * with its own.
 */
#include "engine/scene/Scene.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
void fillDesignArea(Node& node) {
    // The position now refers to the bottom-left corner, while the centred anchor still serves as
    // the pivot for scaling.
    node.setIgnoreAnchorPointForPosition(true);
    node.setAnchorPoint({0.5f, 0.5f});
    node.setContentSize(Director::getInstance()->getWinSize());
}
}  // namespace

Scene* Scene::create() { return createObject<Scene>(); }

bool Scene::init() {
    fillDesignArea(*this);
    return true;
}

Layer* Layer::create() { return createObject<Layer>(); }

bool Layer::init() {
    fillDesignArea(*this);
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) { return createObject<LayerColor>(color); }

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createObject<LayerColor>(color, width, height);
}

bool LayerColor::init(const Color4B& color) {
    const Size size = Director::getInstance()->getWinSize();
    return init(color, size.width, size.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    Layer::init();
    // Must follow Layer::init, which would otherwise overwrite this size with the full window
    // size.
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const Affine& transform) {
    const Color3B& c = getColor();
    renderer.drawRect(transform, getContentSize(), {c.r, c.g, c.b, getDisplayedOpacity()});
}

}  // namespace engine
