/*
 * Loads a picture on its first request and hands out the stored texture afterwards. A request
 * resolves the name to a path, reads either the size or the pixels, and stores the result under
 * the name asked for, not under the path. Failures are not stored, so each later request tries the
 * file again.
 */
#include "engine/cache/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/cache/ImageLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"

namespace engine {

Texture* TextureCache::addImage(const std::string& name) {
    if (Texture* cached = getTextureForKey(name)) return cached;

    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    std::string problem;
    Texture* texture = nullptr;
    if (path.empty()) {
        problem = FileUtils::getInstance()->describeMissing(name);
    } else if (auto image = sizesOnly_ ? readImageSize(path, problem) : decodeImageFile(path, problem)) {
        // Without pixels the texture gets only its dimensions.
        texture = image->rgba.empty() ? Texture::createSizeOnly(image->width, image->height, name)
                                      : Texture::createWithPixels(image->width, image->height, std::move(image->rgba), name);
        if (!texture) problem = "empty picture";
    }
    if (!texture) {
        // The second member of insert's result is true only for a name not yet in the set, which
        // keeps repeated failures out of the log.
        if (reportedMissing_.insert(name).second) {
            log("picture %s: %s", quotedForLog(path.empty() ? name : path, kLongestLoggedPath).c_str(), problem.c_str());
        }
        return nullptr;
    }
    addTexture(name, texture);
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const { return textures_.find(name); }

void TextureCache::addTexture(const std::string& name, Texture* texture) { textures_.insert(name, texture); }

void TextureCache::removeAllTextures() {
    textures_.clear();
    // Forgotten too, so a picture still missing after a reset is logged again.
    reportedMissing_.clear();
}

}  // namespace engine
