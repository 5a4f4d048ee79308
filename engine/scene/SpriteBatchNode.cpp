/*
 * Holds one texture and admits only sprites that draw from it. The check happens in addChild
 * alone, so a sprite that changes its frame afterwards is not looked at again.
 */
#include "engine/scene/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/cache/TextureCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, std::size_t capacity) {
    // A null texture from a failed load is passed on, and initWithTexture refuses it.
    return createWithTexture(TextureCache::getInstance()->addImage(file), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture* texture, std::size_t capacity) {
    return createObjectWith<SpriteBatchNode>([&](SpriteBatchNode& b) { return b.initWithTexture(texture, capacity); });
}

SpriteBatchNode::~SpriteBatchNode() {
    if (texture_) texture_->release();
}

bool SpriteBatchNode::initWithTexture(Texture* texture, std::size_t capacity) {
    if (!texture) return false;
    assignRetained(texture_, texture);
    reserveChildren(capacity);
    return true;
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, int tag) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    // The comparison is by texture pointer, and a sprite without a frame reports null, so it must
    // have its frame before it is added.
    if (!sprite || sprite->getTexture() != texture_) {
        log("sprite batch of %s: refused a child that is not a sprite of that picture",
            quotedForLog(texture_->getName(), kLongestLoggedPath).c_str());
        return;
    }
    Node::addChild(child, localZOrder, tag);
}

}  // namespace engine
