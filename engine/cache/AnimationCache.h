#pragma once
// Animations by name.

#include <string>

#include "engine/base/RefMap.h"
#include "engine/render/Animation.h"

namespace engine {

class AnimationCache {
public:
    static AnimationCache* getInstance();
    static void destroyInstance();

    void addAnimation(Animation* animation, const std::string& name) { animations_.insert(name, animation); }
    // The animation of that name, or null.
    Animation* getAnimation(const std::string& name) const { return animations_.find(name); }
    void removeAnimation(const std::string& name) { animations_.erase(name); }
    void removeAllAnimations() { animations_.clear(); }

private:
    AnimationCache() = default;
    RefMap<Animation> animations_;
};

}  // namespace engine
