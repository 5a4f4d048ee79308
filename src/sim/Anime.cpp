/*
 * Turns numbered pictures into one named animation: each number is put into the name pattern, its
 * frame is fetched, and the frames found share the duration. The range version only lists its
 * numbers and calls the array version.
 */
#include "sim/Anime.h"

#include <cstdio>
#include <vector>

#include "engine/cache/AnimationCache.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

namespace {
engine::SpriteFrame* loadFrame(const char* name, bool fromCache) {
    if (fromCache) return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    engine::Texture* texture = engine::TextureCache::getInstance()->addImage(name);
    if (!texture) return nullptr;
    const engine::Size size = texture->getContentSize();
    return engine::SpriteFrame::create(texture, engine::Rect(0, 0, size.width, size.height));
}
}  // namespace

void Anime::addAnimationCache(const char* format, const char* name, const int* frames, int count, float duration,
                              bool fromCache) {
    std::vector<engine::SpriteFrame*> found;
    found.reserve(static_cast<size_t>(count > 0 ? count : 0));
    char frameName[256];
    for (int i = 0; i < count; ++i) {
        // A name longer than 255 characters is cut off rather than written past the buffer.
        std::snprintf(frameName, sizeof frameName, format, frames[i]);
        if (engine::SpriteFrame* frame = loadFrame(frameName, fromCache)) found.push_back(frame);
    }
    // Keeps the division below from dividing by zero; nothing is added to the cache.
    if (found.empty()) return;
    // Missing pictures do not shorten the animation: 1.2 s with 3 of 4 frames found gives 0.4 s
    // each.
    engine::Animation* animation = engine::Animation::create(found, duration / static_cast<float>(found.size()));
    if (!animation) return;
    animation->setRestoreOriginalFrame(true);
    engine::AnimationCache::getInstance()->addAnimation(animation, name);
}

void Anime::addAnimationCache(const char* format, const char* name, int first, int end, float duration,
                              bool fromCache) {
    std::vector<int> frames;
    // first 1 and end 4 give 1, 2, 3; an end not above first gives no frames and so no animation.
    for (int i = first; i < end; ++i) frames.push_back(i);
    addAnimationCache(format, name, frames.data(), static_cast<int>(frames.size()), duration, fromCache);
}
