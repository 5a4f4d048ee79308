/*
 * Turns raw touch events into gestures. Between onEnter and onExit the layer is registered with
 * the dispatcher; a began event records time and place, and the ended event compares against them
 * in classify. Swipes and long taps are reported at once, while taps are counted and settled by a
 * timer in finishTaps.
 */
#include "engine/input/XTLayer.h"

#include <cmath>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
const char* const kTapTimer = "XTLayer::taps";
// The tap timer runs before the scenes' own updates, so the frame that ends the tap window also
// shows its tap to them.
constexpr int kTapTimerPriority = -1;
}  // namespace

bool XTLayer::init() { return Layer::init(); }

void XTLayer::onEnter() {
    Layer::onEnter();
    Director::getInstance()->getTouchDispatcher()->addStandardHandler(this, 0);
}

void XTLayer::onExit() {
    Director::getInstance()->getTouchDispatcher()->removeHandler(this);
    Layer::onExit();
}

double XTLayer::nowMilliseconds() const { return Director::getInstance()->getElapsedTime() * 1000.0; }

void XTLayer::onTouchesBegan(const std::vector<Touch*>& touches) {
    beganAt_ = nowMilliseconds();
    beganPoint_ = lastPoint_ = convertToNodeSpace(touches.front()->getLocation());
    moved_ = false;
    xtTouchesBegan(beganPoint_);
    xtTouchesBegan(touches);
}

void XTLayer::onTouchesMoved(const std::vector<Touch*>& touches) {
    moved_ = true;  // any move counts, however small
    lastPoint_ = convertToNodeSpace(touches.front()->getLocation());
    xtTouchesMoved(lastPoint_);
    xtTouchesMoved(touches);
}

void XTLayer::onTouchesEnded(const std::vector<Touch*>& touches) {
    const Vec2 endPoint = convertToNodeSpace(touches.front()->getLocation());
    classify(endPoint);
    xtTouchesEnded(endPoint);
    xtTouchesEnded(touches);
}

void XTLayer::classify(const Vec2& endPoint) {
    // The frame clock moves once per frame, so a touch that begins and ends in one frame has held
    // 0.
    const double held = nowMilliseconds() - beganAt_;
    const Vec2 d = beganPoint_ - endPoint;
    const float dx = std::fabs(d.x);
    const float dy = std::fabs(d.y);
    const Size& window = Director::getInstance()->getWinSize();
    // The longer axis decides. On a window 1000 wide, 100 to 500 in 200 ms gives d.x = -400, past
    // the 300 needed: direction 0, speed 2.
    if (dx > dy && dx > kSwipeMinShare * window.width && held < kSwipeMaxMilliseconds) {
        xtSwipeGesture(d.x < 0 ? 0 : 1, dx, static_cast<float>(dx / held));
    } else if (dy >= dx && dy > kSwipeMinShare * window.height && held < kSwipeMaxMilliseconds) {
        xtSwipeGesture(d.y < 0 ? 3 : 2, dy, static_cast<float>(dy / held));
    } else if (held >= kLongTapMilliseconds) {
        xtLongTapGesture(endPoint);
    } else {
        tapPoint_ = endPoint;
        // Only the first tap starts the timer, so later taps don't extend the window.
        if (countedTaps_++ == 0) scheduleOnce([this](float) { finishTaps(); }, kTapWindowSeconds, kTapTimer, kTapTimerPriority);
    }
}

void XTLayer::finishTaps() {
    // Three or more taps report nothing, and neither does a single one that moved.
    if (countedTaps_ == 1 && !moved_) {
        xtTapGesture(tapPoint_);
    } else if (countedTaps_ == 2) {
        xtDoubleTapGesture(tapPoint_);
    }
    countedTaps_ = 0;
}

}  // namespace engine
