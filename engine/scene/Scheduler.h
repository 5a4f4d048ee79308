#pragma once
// Per-frame callbacks and timers. Callbacks run in the order they were scheduled; the action
// manager runs first every frame, before any node's callbacks.

#include <deque>
#include <functional>
#include <string>

namespace engine {

class Node;

class Scheduler {
public:
    // An interval of 0 calls every frame with the frame's delta; otherwise the callback gets the
    // time since its last call. `repeat` counts the calls after the first (Node::kRepeatForever).
    // Lower priorities run first in a frame; equal ones in the order they were scheduled.
    void schedule(std::function<void(float)> callback, const Node* target, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused, int priority = 0);
    void unschedule(const std::string& key, const Node* target);
    void unscheduleAllForTarget(const Node* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    // The system callback runs before all others (the action manager uses it).
    void setSystemCallback(std::function<void(float)> callback) { system_ = std::move(callback); }

    // Runs one frame. Callbacks scheduled during the frame first run in the next frame.
    void update(float dt);

private:
    struct Timer {
        std::function<void(float)> callback;
        const Node* target = nullptr;
        std::string key;
        float interval = 0.0f;
        unsigned repeat = 0;
        float delay = 0.0f;
        bool paused = false;
        bool removed = false;
        bool useDelay = false;
        unsigned timesExecuted = 0;
        float elapsed = -1.0f;  // -1 until the first frame after scheduling
        int priority = 0;
    };
    void insertByPriority(Timer timer);
    Timer* find(const std::string& key, const Node* target);
    const Timer* find(const std::string& key, const Node* target) const;
    void tick(Timer& timer, float dt);
    void eraseRemoved();

    std::function<void(float)> system_;
    // A deque keeps each timer in place while callbacks schedule new ones during a frame.
    std::deque<Timer> timers_;
    std::deque<Timer> scheduledDuringUpdate_;
    bool updating_ = false;
};

}  // namespace engine
