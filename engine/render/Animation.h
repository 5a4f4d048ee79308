#pragma once
// A named list of sprite frames played at a fixed delay.

#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;

class Animation : public Ref {
public:
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame);
    ~Animation() override;
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerFrame);

    const std::vector<SpriteFrame*>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }
    // When set, a sprite shows the frame it had before once the animation ends.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

private:
    std::vector<SpriteFrame*> frames_;  // retained
    float delay_ = 0.0f;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
