#pragma once
// Drives the director frame by frame with a fixed frame time and scripted input: the same
// frame loop as on screen, deterministic, with nothing drawn (the director's renderer is used).
// The input (touches, keys, wheel) is laid out with the InputScript calls.

#include <functional>

#include "engine/input/InputScript.h"

namespace engine {

class HeadlessRunner : public InputScript {
public:
    explicit HeadlessRunner(float frameTime = 1.0f / 60.0f) : frameTime_(frameTime) {}

    // Runs that many frames.
    void run(int frames);
    // Runs until the condition holds (checked after each frame) or `maxFrames` have run;
    // true when the condition held.
    bool runUntil(const std::function<bool()>& condition, int maxFrames);

    int framesRun() const { return frame_; }
    float frameTime() const { return frameTime_; }
    void setFrameTime(float seconds) { frameTime_ = seconds; }

private:
    void step();

    float frameTime_;
    int frame_ = 0;
};

}  // namespace engine
