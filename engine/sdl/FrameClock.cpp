#include "engine/sdl/FrameClock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

namespace {
// Frames coming faster than this share of the interval on average mean the vertical sync does not
// hold them back (a virtual display, a driver that ignores it, a faster screen).
constexpr double kVsyncShare = 0.8;
constexpr double kAverageWeight = 0.05;
constexpr double kMinOversleep = 0.00005;
constexpr double kMaxOversleep = 0.001;
// A frame offered this share of the interval after the last one is due: enough slack for the
// jitter of a display at the interval's own rate, too little for one twice as fast.
constexpr double kDueShare = 0.75;

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

FrameClock::FrameClock(float fixedDt, bool vsync)
    : fixedDt_(fixedDt), vsync_(vsync), last_(now()), deadline_(last_), lastPace_(last_) {}

float FrameClock::tick() {
    const double t = now();
    const double seconds = t - last_;
    last_ = t;
    return fixedDt_ > 0.0f ? fixedDt_ : static_cast<float>(seconds);
}

bool FrameClock::isDue(double interval) const {
    return fixedDt_ > 0.0f || now() - last_ >= kDueShare * interval;
}

void FrameClock::restart() {
    last_ = deadline_ = lastPace_ = now();
    averagePeriod_ = -1.0;
}

void FrameClock::pace(double interval, bool presented) {
    const double t = now();
    if (vsync_ && presented) {
        // A period after an unpresented frame says nothing about the display's wait.
        if (lastPace_ >= 0) {
            const double period = t - lastPace_;
            averagePeriod_ = averagePeriod_ < 0 ? interval : averagePeriod_ + (period - averagePeriod_) * kAverageWeight;
        }
        lastPace_ = t;
        deadline_ = t;
        if (averagePeriod_ < 0 || averagePeriod_ >= kVsyncShare * interval) return;
        vsync_ = false;  // from now on the clock paces alone
    } else if (vsync_) {
        lastPace_ = -1;
    }
    // Deadlines advance by whole intervals, so rounding of the sleeps does not add up; after a
    // long stall the clock starts afresh.
    deadline_ += interval;
    if (deadline_ < t - interval) {
        deadline_ = t;
        return;
    }
    sleepUntil(deadline_);
}

void FrameClock::sleepUntil(double deadline) {
    const double before = now();
    const double sleep = deadline - before - oversleep_;
    if (sleep > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
        const double late = now() - (before + sleep);
        // Follows a slower sleeper at once and a quicker one gradually.
        oversleep_ = std::clamp(std::max(late, oversleep_ * 0.9), kMinOversleep, kMaxOversleep);
    }
    while (now() < deadline) {
    }
}

}  // namespace engine
