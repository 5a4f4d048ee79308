/*
 * Keeps a list of sprite frames with one delay, holding a reference to each entry from init until
 * destruction.
 */
#include "engine/render/Animation.h"

#include <algorithm>

#include "engine/render/SpriteFrame.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame) {
    return createObject<Animation>(frames, delayPerFrame);
}

Animation::~Animation() {
    for (SpriteFrame* frame : frames_) frame->release();
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerFrame) {
    if (frames.empty() || delayPerFrame < 0.0f) return false;
    // Checked before anything is retained, because the loops here and in the destructor call
    // through every pointer.
    if (std::find(frames.begin(), frames.end(), nullptr) != frames.end()) return false;
    frames_ = frames;
    for (SpriteFrame* frame : frames_) frame->retain();
    delay_ = delayPerFrame;
    return true;
}

}  // namespace engine
