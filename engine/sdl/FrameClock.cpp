#include "engine/sdl/FrameClock.h"

#include <SDL.h>

namespace engine {

namespace {
double sdlSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

FrameClock::FrameClock(float fixedDt, std::function<double()> now)
    : fixedDt_(fixedDt), now_(now ? std::move(now) : sdlSeconds), last_(now_()), deadline_(last_) {}

float FrameClock::tick(double interval) {
    const double t = now_();
    const double seconds = t - last_;
    last_ = t;
    if (fixedDt_ > 0.0f) return fixedDt_;
    const bool ordinary = !resumed_ && seconds <= kStallSeconds;
    resumed_ = false;
    return static_cast<float>(ordinary ? seconds : interval);
}

void FrameClock::pace(double interval) {
    deadline_ += interval;
    const double t = now_();
    if (deadline_ < t - interval) {
        deadline_ = t;
        return;
    }
    // Sleep in whole milliseconds, then wait out the remainder.
    const double wait = deadline_ - t;
    if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000.0));
    while (now_() < deadline_) {
    }
}

}  // namespace engine
