#pragma once
// A world sprite that plays named animations from the animation cache, looping or once.

#include <string>

#include "world/GameSprite.h"

namespace engine {
class Action;
}

class AnimationSprite : public GameSprite {
public:
    static AnimationSprite* create(const std::string& name);
    ~AnimationSprite() override;

    // Stops what runs and prepares the named animation; nothing when the cache has no such name.
    void setAnimation(const std::string& name, bool loop);
    // Runs the prepared animation; a one-shot run sets the end mark when it finishes.
    void playAnimation();
    // Stops the prepared animation and forgets it.
    void stopAnimation();
    bool isAnimationEnd() const { return ended; }

private:
    bool loop = false;
    engine::Action* action = nullptr;  // retained while prepared
    bool ended = false;
};
