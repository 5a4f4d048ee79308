#pragma once
// A world sprite that plays named animations from the animation cache, looping or once.

#include <string>

#include "engine/base/BlockPool.h"
#include "world/GameSprite.h"

namespace engine {
class Action;
class Animate;
}

// Pooled, as the passengers who wear them are: walked in the order they were made. Each starts on
// a cache line, so what a walker's frame touches of it (its first 40 bytes) is one line, not two.
class alignas(64) AnimationSprite final : public GameSprite, public engine::PoolAllocated<AnimationSprite> {
public:
    static AnimationSprite* create(const std::string& name);
    ~AnimationSprite() override;

    // Stops what runs and prepares the named animation; nothing when the cache has no such name.
    void setAnimation(const std::string& name, bool loop);
    // Runs the prepared animation; a one-shot run sets the end mark when it finishes.
    void playAnimation();
    // Prepares and runs the named animation looping, as setAnimation and playAnimation do. A loop
    // already running switches in place: walkers turn often, and in a large crowd the actions
    // freed and made anew at other addresses each turn are so many cache misses.
    void loopAnimation(const std::string& name);
    // Stops the prepared animation and forgets it.
    void stopAnimation();
    bool isAnimationEnd() const { return ended; }

private:
    engine::Action* action = nullptr;  // retained while prepared
    engine::Animate* looped = nullptr;  // what `action` repeats, while it loops
    bool ended = false;
};
