/*
 * Turns progress into changes of a node. Simple actions such as MoveBy read the node's state in
 * startWithTarget and set a value between start and end in update, while combining actions convert
 * their own progress into that of the inner actions they hold. Sequence, Spawn and Repeat end an
 * inner action with update(1) and then stop, so it reaches its end value even when one long frame
 * jumps past it. startWithTarget has to come before update, because the starting values are taken
 * there. Inner actions are retained in init and released in the destructor.
 */
#include "engine/actions/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {
// Slack for rounding when progress is turned back into time: an action due to end at 1 s ends when
// now is 0.9999995. Repeat applies it to a count of rounds instead of seconds.
constexpr double kTimeTolerance = 1e-6;

template <class T>
void retainAll(const std::vector<T*>& items) {
    for (T* item : items) item->retain();
}
template <class T>
void releaseAll(const std::vector<T*>& items) {
    for (T* item : items) item->release();
}
}  // namespace

DelayTime* DelayTime::create(float duration) { return createObject<DelayTime>(duration); }

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createObject<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

// Reads the position on each start, so under Repeat every round sets out from where the last one
// ended: three rounds of (10, 0) shift the node by 30.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

// Sets the position from start_ instead of adding to the current one, so frame errors don't build
// up, but a position set from elsewhere during the run is overwritten.
void MoveBy::update(float t) { target_->setPosition(start_ + delta_ * t); }

MoveTo* MoveTo::create(float duration, const Vec2& position) { return createObject<MoveTo>(duration, position); }

// The zero offset is a placeholder; the real one depends on where the node stands at the start.
bool MoveTo::init(float duration, const Vec2& position) {
    end_ = position;
    return MoveBy::init(duration, Vec2());
}

// The base call has to come first, since it fills start_, from which the offset is worked out.
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
}

ScaleTo* ScaleTo::create(float duration, float scale) { return createObject<ScaleTo>(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createObject<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) { return createObject<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, std::uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    // Rounds to the nearest step, because the cast alone would cut off the fraction: 255 to 0 at t
    // = 0.5 gives 127.5, set as 128.
    const float value = static_cast<float>(start_) + (static_cast<float>(end_) - static_cast<float>(start_)) * t;
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) { return createObject<Sequence>(actions); }

Sequence::~Sequence() { releaseAll(actions_); }

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    // Refuses before anything is stored or retained, so after a failure actions_ is empty and the
    // destructor has nothing to release.
    if (actions.empty() || std::find(actions.begin(), actions.end(), nullptr) != actions.end()) return false;
    actions_ = actions;
    retainAll(actions_);
    // Summed in double, so the start times of a long list don't gather float error; just the total
    // is narrowed.
    double total = 0.0;
    for (FiniteTimeAction* action : actions_) {
        starts_.push_back(total);
        total += action->getDuration();
    }
    return initWithDuration(static_cast<float>(total));
}

// Starts no inner action yet. Each is started in update when its turn comes, so a MoveTo reads the
// position the step before it left.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

// Stops at most one action: those before current_ were stopped as they ended, and those after it
// were not started.
void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
}

// Finds the action that covers the present time, ending those already passed. With durations 1, 0
// and 2, t = 0.5 means now = 1.5: the first two start if need be and end, and the third, which
// began at 1, gets progress 0.25.
void Sequence::update(float t) {
    const double now = static_cast<double>(t) * getDuration();
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double start = starts_[current_];
        const double length = action->getDuration();
        const bool last = current_ + 1 == actions_.size();
        if (now + kTimeTolerance >= start + length && (!last || t >= 1.0f)) {
            action->update(1.0f);
            action->stop();
            currentStarted_ = false;
            ++current_;
            // Goes round again with the same now, so one late frame can end several short actions
            // in order.
            continue;
        }
        const double local = length > 0.0 ? (now - start) / length : 1.0;
        action->update(static_cast<float>(std::clamp(local, 0.0, 1.0)));
        break;
    }
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createObject<Spawn>(actions); }

Spawn::~Spawn() { releaseAll(actions_); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    // Checked ahead of the retains, as in Sequence::init.
    if (actions.empty() || std::find(actions.begin(), actions.end(), nullptr) != actions.end()) return false;
    actions_ = actions;
    retainAll(actions_);
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions_) longest = std::max(longest, action->getDuration());
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Clears the flags of an earlier run, so the same Spawn can be started again.
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* action : actions_) action->startWithTarget(target);
}

// Needs an earlier startWithTarget, which sizes finished_. Marking everything finished makes a
// second stop or a late update do nothing.
void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) actions_[i]->stop();
    }
    finished_.assign(actions_.size(), true);
}

// Converts shared time into each action's own progress. With durations 1 and 4, t = 0.5 means now
// = 2: the first ends, the second gets 0.5.
void Spawn::update(float t) {
    const double now = static_cast<double>(t) * getDuration();
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        const double length = actions_[i]->getDuration();
        // An action of zero length ends here at its first update, so the division below doesn't
        // meet a zero.
        if (now + kTimeTolerance >= length) {
            actions_[i]->update(1.0f);
            actions_[i]->stop();
            finished_[i] = true;
        } else {
            actions_[i]->update(static_cast<float>(now / length));
        }
    }
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return createObject<Repeat>(action, times); }

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action || times == 0) return false;
    inner_ = action;
    inner_->retain();
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    inner_->startWithTarget(target);
}

// Once the last round has ended, update has already stopped the inner action, so it isn't stopped
// twice.
void Repeat::stop() {
    if (completed_ < times_) inner_->stop();
}

// The whole part of rounds tells how many rounds should be over, the fraction how far the open one
// is. With 3 times, a jump from 0 to t = 0.9 gives 2.7: two rounds end in full and the third gets
// 0.7.
void Repeat::update(float t) {
    const double rounds = static_cast<double>(t) * times_;
    while (completed_ < times_ && (rounds + kTimeTolerance >= completed_ + 1.0)) {
        inner_->update(1.0f);
        inner_->stop();
        ++completed_;
        // Restarted just when a round is left; otherwise the inner action would stay started with
        // nobody to stop it.
        if (completed_ < times_) inner_->startWithTarget(target_);
    }
    if (completed_ < times_) inner_->update(static_cast<float>(std::clamp(rounds - completed_, 0.0, 1.0)));
}

RepeatForever* RepeatForever::create(ActionInterval* action) { return createObject<RepeatForever>(action); }

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    inner_->retain();
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() { inner_->stop(); }

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // An inner action of zero length isn't restarted: fmod by zero below would yield NaN.
    if (!inner_->isDone() || inner_->getDuration() <= 0.0f) return;
    // Carry the time past the end of this round into the next one.
    double overshoot = inner_->getElapsed() - inner_->getDuration();
    // Drops whole rounds that the frame skipped: with a duration of 0.5 and 1.2 elapsed, 0.7 is
    // left over and the new round is stepped by 0.2.
    overshoot = std::fmod(std::max(overshoot, 0.0), static_cast<double>(inner_->getDuration()));
    inner_->stop();
    inner_->startWithTarget(target_);
    inner_->step(static_cast<float>(overshoot));
}

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

bool ActionEase::init(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    inner_->retain();
    // Takes the inner duration unchanged: easing shifts progress within the run but not its
    // length.
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() { inner_->stop(); }

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) { return createObject<EaseSineInOut>(action); }

// Half a cosine wave: t = 0.25 gives about 0.146, 0.5 gives 0.5 and 1 gives 1.
float EaseSineInOut::ease(float t) const {
    return -0.5f * (std::cos(static_cast<float>(M_PI) * t) - 1.0f);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return createObject<EaseOut>(action, rate); }

bool EaseOut::init(ActionInterval* action, float rate) {
    rate_ = rate;
    return ActionEase::init(action);
}

// With rate 2, t = 0.25 already gives 0.5. Rates between 0 and 1 bend the other way and start
// slowly.
float EaseOut::ease(float t) const { return std::pow(t, 1.0f / rate_); }

CallFunc* CallFunc::create(std::function<void()> function) { return createObject<CallFunc>(std::move(function)); }

bool CallFunc::init(std::function<void()> function) {
    function_ = std::move(function);
    return true;
}

void CallFunc::update(float) {
    if (function_) function_();
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createObject<RemoveSelf>(cleanup); }

bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}

void RemoveSelf::update(float) { target_->removeFromParentAndCleanup(cleanup_); }

}  // namespace engine
