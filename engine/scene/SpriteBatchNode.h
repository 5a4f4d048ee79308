#pragma once
// A node whose children are sprites of one texture (frames of one sheet), so that drawing them
// never switches textures: the renderer sends them out together. A child drawn from another
// picture is refused with a log line.

#include <cstddef>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture;

class SpriteBatchNode : public Node {
public:
    // `capacity`: how many children to make room for at once.
    static SpriteBatchNode* create(const std::string& file, std::size_t capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture* texture, std::size_t capacity = 29);
    ~SpriteBatchNode() override;
    bool initWithTexture(Texture* texture, std::size_t capacity);

    Texture* getTexture() const { return texture_; }

    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;

private:
    Texture* texture_ = nullptr;
};

}  // namespace engine
