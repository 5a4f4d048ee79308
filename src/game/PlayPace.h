#pragma once
// How fast the game's own clock runs: standing still, or one, two or three game updates per drawn
// frame. Each update takes the ordinary capped frame time, so the rules see the same steps at
// every speed and only the number of steps per drawn frame changes.

class PlayPace {
public:
    static constexpr int kFastest = 3;

    bool isPaused() const { return paused; }
    void setPaused(bool on) { paused = on; }
    int getSpeed() const { return speed; }
    // 1 to kFastest; other values are ignored.
    void setSpeed(int updatesPerFrame) {
        if (updatesPerFrame >= 1 && updatesPerFrame <= kFastest) speed = updatesPerFrame;
    }
    // 1, 2, 3, then 1 again.
    void cycleSpeed() { speed = speed % kFastest + 1; }
    // Game updates in this drawn frame: none while paused.
    int updatesThisFrame() const { return paused ? 0 : speed; }

private:
    bool paused = false;
    int speed = 1;
};
