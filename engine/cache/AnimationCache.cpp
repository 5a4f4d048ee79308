/*
 * Creates the cache on first request and deletes it on destroyInstance; a later request starts
 * with an empty one.
 */
#include "engine/cache/AnimationCache.h"

namespace engine {

namespace {
AnimationCache* s_animationCache = nullptr;
}  // namespace

AnimationCache* AnimationCache::getInstance() {
    if (!s_animationCache) s_animationCache = new AnimationCache();
    return s_animationCache;
}

void AnimationCache::destroyInstance() {
    delete s_animationCache;
    s_animationCache = nullptr;
}

}  // namespace engine
