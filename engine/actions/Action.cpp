#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times are floats: 24 frames of 1/60 s may sum to a hair under 0.4 s. The tolerance makes
// an action end on the frame that reaches its duration, at any frame rate.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

bool ActionInterval::initWithDuration(float duration) {
    duration_ = duration;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
}

// Every step counts its whole frame, the first included: an action started between two frames
// has lived one frame time when the next frame steps it.
void ActionInterval::step(float dt) {
    elapsed_ += dt;
    double t = 1.0;
    if (duration_ > 0.0f) {
        t = elapsed_ + kTimeTolerance >= duration_ ? 1.0 : elapsed_ / duration_;
    }
    update(static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

bool ActionInterval::isDone() const { return elapsed_ + kTimeTolerance >= duration_; }

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1.0f);
}

}  // namespace engine
