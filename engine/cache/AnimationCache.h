/*
 * Keeps animations alive by name, with one reference each held by the RefMap. Adding under a used
 * name releases the earlier animation, and adding null changes nothing. Lookups do not retain, so
 * a caller keeping the pointer must.
 */
#pragma once
// Animations by name.

#include <string>

#include "engine/base/EngineSingleton.h"
#include "engine/base/RefMap.h"
#include "engine/render/Animation.h"

namespace engine {

class AnimationCache : public EngineSingleton<AnimationCache> {
public:

    void addAnimation(Animation* animation, const std::string& name) { animations_.insert(name, animation); }
    // The animation of that name, or null.
    Animation* getAnimation(const std::string& name) const { return animations_.find(name); }
    void removeAnimation(const std::string& name) { animations_.erase(name); }
    void removeAllAnimations() { animations_.clear(); }

private:
    friend class EngineSingleton<AnimationCache>;
    AnimationCache() = default;
    RefMap<Animation> animations_;
};

}  // namespace engine
