#pragma once
// Paces the on-screen frame loop without burning a core: the display's vertical sync holds the
// frames back while it proves to work; otherwise the clock sleeps for the time left and spins only
// for the last fraction of a millisecond that sleeping has been seen to overshoot by.

namespace engine {

class FrameClock {
public:
    // `fixedDt` > 0: every tick reports exactly that. `vsync`: presenting waits for the display.
    FrameClock(float fixedDt, bool vsync);
    // Seconds since the previous frame (or the fixed step).
    float tick();
    // Waits for the next frame's moment, `interval` seconds after the last one. `presented`: the
    // frame went to the display (only then can its vertical sync have held it back).
    void pace(double interval, bool presented);
    // Whether the next frame is due, for a caller that offers frames at the display's rate (the
    // browser): a display faster than `interval` must not make the game run more frames.
    bool isDue(double interval) const;
    // Starts afresh after a pause (a hidden window), so the next tick is not the whole pause.
    void restart();

    bool trustsVsync() const { return vsync_; }

private:
    void sleepUntil(double deadline);

    float fixedDt_;
    bool vsync_;
    double last_;
    double deadline_;
    double lastPace_;  // when the last presented frame was paced; < 0 after one not presented
    double averagePeriod_ = -1.0;  // of frames under vertical sync; < 0 until the first is seen
    double oversleep_ = 0.0005;   // how late sleeps have been coming back, seconds
};

}  // namespace engine
