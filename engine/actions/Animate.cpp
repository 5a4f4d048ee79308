/*
 * Shows the frames of an Animation on a Sprite by turning progress into a frame index.
 * startWithTarget remembers the sprite's frame and shows the first one, update changes the picture
 * as the index moves, and stop puts the remembered frame back if the animation asks for it.
 */
#include "engine/actions/Animate.h"

#include <algorithm>

#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) { return createObject<Animate>(animation); }

Animate::~Animate() {
    if (originalFrame_) originalFrame_->release();
    if (animation_) animation_->release();
}

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    animation_ = animation;
    animation_->retain();
    return initWithDuration(animation->getDuration());
}

void Animate::restartWith(Animation* animation) {
    if (!animation) return;
    assignRetained(animation_, animation);
    initWithDuration(animation->getDuration());
    startWithTarget(target_);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Null for a target that isn't a Sprite; update and stop then leave the node alone.
    sprite_ = dynamic_cast<Sprite*>(target);
    assignRetained(originalFrame_, sprite_ ? sprite_->getSpriteFrame() : nullptr);
    // Matches no index, so the update below sets a frame even on a restart.
    shownIndex_ = -1;
    update(0.0f);  // the first frame shows from the start, not one frame time later
}

void Animate::stop() {
    if (sprite_ && animation_->getRestoreOriginalFrame() && originalFrame_) sprite_->setSpriteFrame(originalFrame_);
    assignRetained(originalFrame_, static_cast<SpriteFrame*>(nullptr));
}

void Animate::update(float t) {
    if (!sprite_) return;
    const auto& frames = animation_->getFrames();
    // With 4 frames, t = 0.5 gives index 2; t = 1 gives 4, which is capped to 3.
    const int count = static_cast<int>(frames.size());
    // The small bias keeps a frame boundary that the frame time reaches exactly from rounding down.
    const int index = std::min(static_cast<int>(t * static_cast<float>(count) + 1e-4f), count - 1);
    if (index == shownIndex_) return;
    shownIndex_ = index;
    sprite_->setSpriteFrame(frames[static_cast<size_t>(index)]);
}

}  // namespace engine
