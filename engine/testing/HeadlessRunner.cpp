#include "engine/testing/HeadlessRunner.h"

#include "engine/scene/Director.h"

namespace engine {

void HeadlessRunner::touches(int frame, Phase phase, const std::vector<TouchDispatcher::TouchPoint>& points) {
    script_[frame].push_back({phase, points});
}

void HeadlessRunner::tap(int frame, const Vec2& point, int id) {
    touchBegan(frame, id, point);
    touchEnded(frame + 1, id, point);
}

void HeadlessRunner::drag(int frame, const Vec2& from, const Vec2& to, int steps, int id) {
    touchBegan(frame, id, from);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        touchMoved(frame + i, id, from + (to - from) * t);
    }
    touchEnded(frame + steps + 1, id, to);
}

void HeadlessRunner::step() {
    ++frame_;
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    if (auto it = script_.find(frame_); it != script_.end()) {
        for (const Event& event : it->second) {
            switch (event.phase) {
                case Phase::Began: dispatcher->touchesBegan(event.points); break;
                case Phase::Moved: dispatcher->touchesMoved(event.points); break;
                case Phase::Ended: dispatcher->touchesEnded(event.points); break;
                case Phase::Cancelled: dispatcher->touchesCancelled(event.points); break;
            }
        }
        script_.erase(it);
    }
    Director::getInstance()->mainLoop(frameTime_);
}

void HeadlessRunner::run(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

bool HeadlessRunner::runUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        step();
        if (condition()) return true;
    }
    return false;
}

}  // namespace engine
