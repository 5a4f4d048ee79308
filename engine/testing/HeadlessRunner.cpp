/*
 * Counts a frame, delivers the input scripted for that number, then runs one director loop, so
 * input is in place before the frame's update.
 */
#include "engine/testing/HeadlessRunner.h"

#include "engine/scene/Director.h"

namespace engine {

void HeadlessRunner::step() {
    ++frame_;
    deliver(frame_);
    Director::getInstance()->mainLoop(frameTime_);
}

void HeadlessRunner::run(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

// The condition is first tested after a frame, so a `maxFrames` of 0 returns false untested.
bool HeadlessRunner::runUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        step();
        if (condition()) return true;
    }
    return false;
}

}  // namespace engine
