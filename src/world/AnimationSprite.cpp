/*
 * Holds at most one prepared action, retained so that it outlives its runs. setAnimation builds
 * it, playAnimation runs it, and loopAnimation either swaps the animation inside a running loop or
 * falls back on those two.
 */
#include "world/AnimationSprite.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/cache/AnimationCache.h"

AnimationSprite* AnimationSprite::create(const std::string& name) {
    return engine::createObjectWith<AnimationSprite>([&](AnimationSprite& s) { return s.init(name); });
}

AnimationSprite::~AnimationSprite() {
    if (action) action->release();
}

void AnimationSprite::setAnimation(const std::string& name, bool repeat) {
    stopAnimation();
    engine::Animation* animation = engine::AnimationCache::getInstance()->getAnimation(name);
    // The old action is already gone here, so an unknown name leaves nothing prepared.
    if (!animation) return;
    engine::Animate* animate = engine::Animate::create(animation);
    engine::Action* prepared = nullptr;
    if (repeat) {
        prepared = engine::RepeatForever::create(animate);
        looped = animate;
    } else {
        // The callback comes after the animation in the sequence, so the mark is set only once the
        // last frame has had its time.
        prepared = engine::Sequence::create(animate, engine::CallFunc::create([this] { ended = true; }));
    }
    engine::assignRetained(action, prepared);
    ended = false;
}

void AnimationSprite::playAnimation() {
    ended = false;
    if (action) runAction(action);
}

void AnimationSprite::loopAnimation(const std::string& name) {
    engine::Animation* animation = engine::AnimationCache::getInstance()->getAnimation(name);
    // looped is cleared whenever action is dropped, so a non-null looped implies an action to ask.
    if (animation && looped && action->isRunning()) {
        looped->restartWith(animation);
        return;
    }
    setAnimation(name, true);
    playAnimation();
}

void AnimationSprite::stopAnimation() {
    if (!action) return;
    stopAction(action);
    engine::assignRetained(action, static_cast<engine::Action*>(nullptr));
    looped = nullptr;
}
