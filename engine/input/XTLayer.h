#pragma once
// A layer that follows the touches on it and classifies each finished touch as a tap, a double
// tap, a long tap or a swipe. Subclasses override the callbacks they want.
//
// Times come from the director's frame clock, so gestures behave the same on screen and in
// headless runs.

#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"

namespace engine {

class XTLayer : public Layer, public StandardTouchHandler {
public:
    static constexpr double kSwipeMaxMilliseconds = 500.0;
    static constexpr float kSwipeMinShare = 0.3f;  // of the window's width or height
    static constexpr double kLongTapMilliseconds = 1000.0;
    static constexpr float kTapWindowSeconds = 0.25f;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Touches with the whole set of the event.
    void onTouchesBegan(const std::vector<Touch*>& touches) override;
    void onTouchesMoved(const std::vector<Touch*>& touches) override;
    void onTouchesEnded(const std::vector<Touch*>& touches) override;

    // The callbacks, in the layer's own coordinates.
    virtual void xtTouchesBegan(const std::vector<Touch*>& touches) {}
    virtual void xtTouchesMoved(const std::vector<Touch*>& touches) {}
    virtual void xtTouchesEnded(const std::vector<Touch*>& touches) {}
    virtual void xtTouchesBegan(const Vec2& point) {}
    virtual void xtTouchesMoved(const Vec2& point) {}
    virtual void xtTouchesEnded(const Vec2& point) {}
    virtual void xtTapGesture(const Vec2& point) {}
    virtual void xtDoubleTapGesture(const Vec2& point) {}
    virtual void xtLongTapGesture(const Vec2& point) {}
    // Direction: 0 toward +x, 1 toward −x, 2 toward −y, 3 toward +y; speed in points per ms.
    virtual void xtSwipeGesture(int direction, float distance, float speed) {}

private:
    double nowMilliseconds() const;
    void classify(const Vec2& endPoint);
    void finishTaps();

    double beganAt_ = 0.0;
    Vec2 beganPoint_;
    Vec2 lastPoint_;
    Vec2 tapPoint_;  // where the last counted tap ended
    bool moved_ = false;
    int countedTaps_ = 0;
};

}  // namespace engine
