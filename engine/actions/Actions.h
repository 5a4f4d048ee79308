/*
 * Declares actions that derive a node's state from a progress t, 0 at the start and 1 at the end,
 * and others that combine or reshape them. Most set their effect in update(t); RepeatForever works
 * in step(dt) instead, since it has no end to measure progress against. Combining actions own a
 * reference to what they wrap and keep its run state, so one inner action shouldn't serve two
 * running parents. The constructor parameters go through create to init, which returns false when
 * it refuses them.
 */
#pragma once
// The timed actions: movement, scale, fades, delay, call-backs and their combinations.

#include <functional>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    // Changes nothing; just the duration counts, for instance as a gap in a Sequence.
    void update(float) override {}
};

// Shifts a node by an offset relative to where it stands when the action starts.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // The offset of a full run. MoveTo works it out anew at each start, so it is protected and not
    // private.
    Vec2 delta_;
    Vec2 start_;
};

// Moves a node to a fixed position by turning the way there into a MoveBy offset at the start;
// update is inherited.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

private:
    Vec2 end_;
};

// Scales a node from its present scale to an absolute one, each axis on its own: from 1 to 3, t =
// 0.5 gives 2.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float endX_ = 1.0f, endY_ = 1.0f;
    float startX_ = 1.0f, startY_ = 1.0f;
};

// Fades a node from its present opacity to a given one, where 0 is invisible and 255 opaque.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    std::uint8_t end_ = 255;
    std::uint8_t start_ = 255;
};

// A factory for FadeTo, with no state of its own. It starts from the present opacity, so a node
// already at 255 shows no change unless it is set lower first.
struct FadeIn {
    static FadeTo* create(float duration) { return FadeTo::create(duration, 255); }
};
struct FadeOut {
    static FadeTo* create(float duration) { return FadeTo::create(duration, 0); }
};

// Runs its actions one after the other. Time left over by one step goes into the next, so the
// whole sequence ends after the sum of its durations at any frame rate.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // Lets callers list actions without a vector. There is no closing null: a null anywhere in the
    // list makes init refuse.
    template <class... A>
    static Sequence* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    ~Sequence() override;
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<FiniteTimeAction*> actions_;
    // Start time of each action in seconds, parallel to actions_: durations 1, 0 and 2 give 0, 1
    // and 1.
    std::vector<double> starts_;
    // Index of the action whose turn it is; equals actions_.size() once the last has ended.
    size_t current_ = 0;
    // True between start and stop of the current action, which keeps those calls paired.
    bool currentStarted_ = false;
};

// Runs its actions side by side; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Spawn* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    ~Spawn() override;
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<FiniteTimeAction*> actions_;
    // One flag per action, set once it has been stopped; empty until the first start.
    std::vector<bool> finished_;
};

// Runs one action a fixed number of times, restarting it at each round; its duration is the inner
// one times the count. A count of zero is refused.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    bool init(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    FiniteTimeAction* inner_ = nullptr;
    unsigned times_ = 1;
    // Rounds ended in this run, from 0 to times_.
    unsigned completed_ = 0;
};

// Repeats its action until stopped; time past the end of one round starts the next.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    // Never done by itself, so it ends by being removed. As a plain Action it can't be put in a
    // Sequence or Spawn, whose durations it would make endless.
    bool isDone() const override { return false; }
    // Passes on the inner action's answer, which an Animate gives as true. It needs inner_, so it
    // is valid only after init has succeeded.
    bool onlyAnimatesForever() const override { return inner_->onlyChangesPictures(); }

private:
    ActionInterval* inner_ = nullptr;
};

// Wraps an action and bends its progress with an easing curve.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { inner_->update(ease(t)); }

protected:
    // Maps progress to progress. It should give 1 at t = 1, because a wrapped Sequence ends its
    // last step only when its progress reaches 1.
    virtual float ease(float t) const = 0;
    ActionInterval* inner_ = nullptr;
};

// Starts and ends slowly, fastest in the middle.
class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);

protected:
    float ease(float t) const override;
};

// Starts fast and slows down: progress t^(1/rate).
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);

protected:
    float ease(float t) const override;

private:
    float rate_ = 1.0f;
};

// Calls a function when it is updated, whatever the progress. An empty function is accepted and
// does nothing.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);
    void update(float) override;

private:
    std::function<void()> function_;
};

// Takes its own target out of its parent, typically as the last step of a Sequence.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    void update(float) override;

private:
    bool cleanup_ = true;
};

}  // namespace engine
