#pragma once
// The time between frames on screen, and the pacing to the frame interval. A frame that follows a
// stall (the program stopped, the machine asleep, the window minimised) or a resume counts as one
// ordinary frame interval: whatever is driven by the frame time would otherwise run the whole
// absence in one step, such as every countdown reaching its end at once.

#include <functional>

namespace engine {

class FrameClock {
public:
    // Longer than this between two frames is a stall, not a slow frame.
    static constexpr double kStallSeconds = 0.25;

    // `fixedDt` > 0 makes every frame exactly that long. `now` gives seconds (SDL's counter by default).
    explicit FrameClock(float fixedDt, std::function<double()> now = {});
    // Seconds since the previous frame (or the fixed step); `interval` after a stall or a resume.
    float tick(double interval);
    // The program comes back: the next frame is an ordinary one.
    void resume() { resumed_ = true; }
    // Waits for the next frame's moment. Deadlines advance by whole intervals, so rounding of
    // the sleeps does not add up; after a long stall the clock starts afresh.
    void pace(double interval);

private:
    float fixedDt_;
    std::function<double()> now_;
    double last_;
    double deadline_;
    bool resumed_ = false;
};

}  // namespace engine
