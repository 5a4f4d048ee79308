#pragma once
// Timed changes of a node, stepped once per frame by the action manager.

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target) { target_ = target; }
    // Called by the manager once the action is done or is removed while running.
    virtual void stop() {}
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    // True for an action that never ends and changes nothing but which picture a sprite shows
    // (an endless animation): frames whose pictures nobody sees need not step it.
    virtual bool onlyAnimatesForever() const { return false; }

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // From the manager's adding it until it is done or removed.
    bool isRunning() const { return running_; }

protected:
    Node* target_ = nullptr;  // not retained: the manager retains it while the action runs

private:
    friend class ActionManager;
    int tag_ = kInvalidTag;
    bool running_ = false;
};

// An action of known length that can be placed in sequences, spawns and repeats.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    // Moves the action to progress t (0 at the start, 1 at the end).
    virtual void update(float t) = 0;
    // It changes nothing but which picture a sprite shows.
    virtual bool onlyChangesPictures() const { return false; }

protected:
    float duration_ = 0.0f;
};

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }

protected:
    bool initWithDuration(float duration);

private:
    double elapsed_ = 0.0;
};

// Happens at once: its first step is its whole effect.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

private:
    bool done_ = false;
};

}  // namespace engine
