#pragma once
// Pictures loaded once and shared, by bare file name.

#include <string>
#include <unordered_set>

#include "engine/base/EngineSingleton.h"
#include "engine/base/RefMap.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureCache : public EngineSingleton<TextureCache> {
public:

    // The picture of that name, loaded on first use. Null when it is missing or cannot be
    // decoded; that is logged once per name.
    Texture* addImage(const std::string& name);
    Texture* getTextureForKey(const std::string& name) const;
    // Registers a picture made in memory under a name.
    void addTexture(const std::string& name, Texture* texture);
    void removeAllTextures();
    // For runs whose pictures nobody sees (the renderer discards them): pictures loaded from now
    // on are read for their size only, without decoding a pixel.
    void setReadsSizesOnly(bool sizesOnly) { sizesOnly_ = sizesOnly; }
    bool readsSizesOnly() const { return sizesOnly_; }
    // Lets go of the pictures nothing uses any more (they load again when asked for); how many.
    size_t removeUnusedTextures() { return textures_.eraseUnshared(); }

private:
    friend class EngineSingleton<TextureCache>;
    TextureCache() = default;
    RefMap<Texture> textures_;
    std::unordered_set<std::string> reportedMissing_;
    bool sizesOnly_ = false;
};

}  // namespace engine
