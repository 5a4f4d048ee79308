#pragma once
// Plays an animation on a sprite: each frame for the animation's delay. Wrap it in a
// RepeatForever to loop; a one-shot run restores the sprite's original frame at its end when the
// animation asks for it.

#include "engine/actions/Action.h"

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    bool init(Animation* animation);
    // Plays another animation on the same target from its start, as a new Animate started now
    // would: one that loops for long can change what it shows without being replaced.
    void restartWith(Animation* animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    bool onlyChangesPictures() const override { return true; }

private:
    Animation* animation_ = nullptr;
    Sprite* sprite_ = nullptr;
    SpriteFrame* originalFrame_ = nullptr;  // retained while running
    int shownIndex_ = -1;
};

}  // namespace engine
