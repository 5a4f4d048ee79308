/*
 * Keeps timers in a list sorted by priority and ticks each live one once per update. While update
 * walks that list, nothing is inserted into it or erased from it: new timers wait in
 * scheduledDuringUpdate_ and cancelled ones are only marked removed. Both changes are applied
 * after the walk, so callbacks may freely schedule and unschedule, including their own timer. A
 * timer is identified by its target and key together.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

void Scheduler::schedule(std::function<void(float)> callback, const Node* target, const std::string& key,
                         float interval, unsigned repeat, float delay, bool paused, int priority) {
    // Scheduling a key again replaces it; the old timer is dropped (safely, even from its own call).
    if (Timer* existing = find(key, target)) existing->removed = true;
    Timer timer;
    timer.callback = std::move(callback);
    timer.target = target;
    timer.key = key;
    timer.interval = interval;
    timer.repeat = repeat;
    timer.delay = delay;
    timer.useDelay = delay > 0.0f;
    timer.paused = paused;
    timer.priority = priority;
    if (updating_) {
        scheduledDuringUpdate_.push_back(std::move(timer));  // first runs in the next frame
    } else {
        insertByPriority(std::move(timer));
    }
}

void Scheduler::insertByPriority(Timer timer) {
    // Inserts before the first timer of a higher priority number, so equal ones keep their order:
    // adding a 0 to 0, 0, 5 puts it third.
    auto after = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.priority > timer.priority; });
    timers_.insert(after, std::move(timer));
}

Scheduler::Timer* Scheduler::find(const std::string& key, const Node* target) {
    for (std::deque<Timer>* list : {&timers_, &scheduledDuringUpdate_}) {
        for (Timer& t : *list) {
            // Removed timers are passed over, so a key can be scheduled again while its old timer
            // is still waiting to be erased.
            if (!t.removed && t.target == target && t.key == key) return &t;
        }
    }
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const std::string& key, const Node* target) const {
    return const_cast<Scheduler*>(this)->find(key, target);
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    if (Timer* t = find(key, target)) t->removed = true;
    eraseRemoved();
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    for (std::deque<Timer>* list : {&timers_, &scheduledDuringUpdate_}) {
        for (Timer& t : *list) {
            if (t.target == target) t.removed = true;
        }
    }
    eraseRemoved();
}

void Scheduler::unscheduleAll() {
    for (Timer& t : timers_) t.removed = true;
    for (Timer& t : scheduledDuringUpdate_) t.removed = true;
    eraseRemoved();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const { return find(key, target) != nullptr; }

void Scheduler::pauseTarget(const Node* target) {
    for (std::deque<Timer>* list : {&timers_, &scheduledDuringUpdate_}) {
        for (Timer& t : *list) {
            // Reaches only timers that already exist; ones scheduled later take their own paused
            // argument. Paused timers aren't ticked, so their elapsed time stands still until they
            // are resumed.
            if (t.target == target) t.paused = true;
        }
    }
}

void Scheduler::resumeTarget(const Node* target) {
    for (std::deque<Timer>* list : {&timers_, &scheduledDuringUpdate_}) {
        for (Timer& t : *list) {
            if (t.target == target) t.paused = false;
        }
    }
}

void Scheduler::update(float dt) {
    if (system_) system_(dt);

    updating_ = true;
    const size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        // Checked right before each tick, so a timer that an earlier callback cancelled or paused
        // no longer runs in this frame.
        if (timers_[i].removed || timers_[i].paused) continue;
        tick(timers_[i], dt);
    }
    updating_ = false;
    eraseRemoved();
    while (!scheduledDuringUpdate_.empty()) {
        // Moved over from front to back, so timers of equal priority stay in the order they were
        // scheduled.
        if (!scheduledDuringUpdate_.front().removed) insertByPriority(std::move(scheduledDuringUpdate_.front()));
        scheduledDuringUpdate_.pop_front();
    }
}

void Scheduler::eraseRemoved() {
    if (!updating_) std::erase_if(timers_, [](const Timer& t) { return t.removed; });
}

void Scheduler::tick(Timer& timer, float dt) {
    auto fire = [&timer](float elapsedTime) {
        // The count is compared before it is raised, so repeat is the number of extra calls: with
        // repeat 2, the calls see 0, 1 and 2, and the third is the last.
        const bool lastCall = timer.repeat != Node::kRepeatForever && timer.timesExecuted >= timer.repeat;
        ++timer.timesExecuted;
        // Marked before the callback runs, so the callback can schedule the same key again and get
        // a fresh timer.
        if (lastCall) timer.removed = true;
        timer.callback(elapsedTime);
    };

    if (timer.elapsed < 0.0f) {
        timer.elapsed = 0.0f;
        timer.timesExecuted = 0;
    }
    timer.elapsed += dt;
    if (timer.useDelay) {
        if (timer.elapsed < timer.delay) return;
        // The time past the delay counts towards the first interval: a delay of 1.0 reached at
        // 1.25 calls back with 1.25 and leaves 0.25 elapsed.
        const float carried = timer.elapsed - timer.delay;
        timer.useDelay = false;
        timer.elapsed = carried;
        fire(timer.delay + carried);
        return;
    }
    if (timer.interval <= 0.0f) {
        const float elapsedTime = timer.elapsed;
        timer.elapsed = 0.0f;
        fire(elapsedTime);
        return;
    }
    if (timer.elapsed >= timer.interval) {
        const float elapsedTime = timer.elapsed;
        // Subtracting instead of zeroing keeps the overshoot, so late frames don't add up to
        // drift. There is at most one call per frame: with an interval of 0.5, an elapsed 1.25
        // fires once and leaves 0.75, which fires again on the next frame.
        timer.elapsed -= timer.interval;
        fire(elapsedTime);
    }
}

}  // namespace engine
