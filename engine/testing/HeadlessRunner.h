#pragma once
// Drives the director frame by frame with a fixed frame time and scripted touches: the same
// frame loop as on screen, deterministic, with nothing drawn (the director's renderer is used).

#include <functional>
#include <map>
#include <vector>

#include "engine/input/TouchDispatcher.h"

namespace engine {

class HeadlessRunner {
public:
    explicit HeadlessRunner(float frameTime = 1.0f / 60.0f) : frameTime_(frameTime) {}

    enum class Phase { Began, Moved, Ended, Cancelled };
    // Touch events delivered just before frame `frame` runs (frames count from 1). Points given
    // together form one event (two fingers of a pinch, say).
    void touches(int frame, Phase phase, const std::vector<TouchDispatcher::TouchPoint>& points);
    void touchBegan(int frame, int id, const Vec2& point) { touches(frame, Phase::Began, {{id, point}}); }
    void touchMoved(int frame, int id, const Vec2& point) { touches(frame, Phase::Moved, {{id, point}}); }
    void touchEnded(int frame, int id, const Vec2& point) { touches(frame, Phase::Ended, {{id, point}}); }
    // A one-finger tap: down before `frame`, up before the next frame.
    void tap(int frame, const Vec2& point, int id = 0);
    // A one-finger drag: down before `frame`, one move per frame over `steps` frames, then up.
    void drag(int frame, const Vec2& from, const Vec2& to, int steps, int id = 0);

    // Runs that many frames.
    void run(int frames);
    // Runs until the condition holds (checked after each frame) or `maxFrames` have run;
    // true when the condition held.
    bool runUntil(const std::function<bool()>& condition, int maxFrames);

    int framesRun() const { return frame_; }
    float frameTime() const { return frameTime_; }
    void setFrameTime(float seconds) { frameTime_ = seconds; }

private:
    struct Event {
        Phase phase;
        std::vector<TouchDispatcher::TouchPoint> points;
    };
    void step();

    float frameTime_;
    int frame_ = 0;
    std::map<int, std::vector<Event>> script_;
};

}  // namespace engine
