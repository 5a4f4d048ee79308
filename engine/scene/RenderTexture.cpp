/*
 * Renders nodes on demand into a texture it holds a reference to, and shows that texture through
 * an inner sprite. Both begin variants go through start, which points the renderer at the texture,
 * and end points it away again; drawing_ ties the pair together, so visit and end do nothing
 * outside it.
 */
#include "engine/scene/RenderTexture.h"

#include <cassert>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) { return createObject<RenderTexture>(width, height); }

RenderTexture::~RenderTexture() {
    if (sprite_) sprite_->release();
    if (texture_) texture_->release();
}

bool RenderTexture::init(int width, int height) {
    assignRetained(texture_, Texture::createRenderTarget(width, height, "render texture"));
    if (!texture_) return false;
    assignRetained(sprite_, Sprite::createWithTexture(texture_));
    if (!sprite_) return false;
    sprite_->setAnchorPoint({0, 0});
    setContentSize(texture_->getContentSize());
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void RenderTexture::start(std::optional<Color4B> clear) {
    assert(!drawing_ && "RenderTexture: begin without end");
    drawing_ = true;
    Director::getInstance()->getRenderer().beginTarget(*texture_, clear);
}

void RenderTexture::begin() { start(std::nullopt); }

void RenderTexture::beginWithClear(const Color4B& color) { start(color); }

void RenderTexture::visit(Node* node) {
    if (!drawing_ || !node) return;
    // Starts from the identity transform and full opacity, so this node's own place and fading in
    // the scene don't affect what goes into the picture.
    node->visit(Director::getInstance()->getRenderer(), Affine::identity(), 255);
}

void RenderTexture::end() {
    if (!drawing_) return;
    drawing_ = false;
    Director::getInstance()->getRenderer().endTarget();
}

void RenderTexture::clear(const Color4B& color) {
    // Opens and closes its own pass, so it must not be called between begin and end: start would
    // assert.
    beginWithClear(color);
    end();
}

void RenderTexture::draw(Renderer& renderer, const Affine& transform) {
    sprite_->visit(renderer, transform, getDisplayedOpacity());
}

}  // namespace engine
