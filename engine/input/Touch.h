#pragma once
// Touches and the two kinds of touch handler. Points are in design space (origin bottom left).

#include <vector>

#include "engine/base/Types.h"

namespace engine {

class Touch {
public:
    int getId() const { return id_; }
    const Vec2& getLocation() const { return location_; }
    const Vec2& getPreviousLocation() const { return previous_; }
    const Vec2& getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

private:
    friend class TouchDispatcher;
    int id_ = 0;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

// Follows single touches: claims a touch when it begins (by returning true) and then receives
// that touch's moves and its end, wherever the finger goes.
class TargetedTouchHandler {
public:
    virtual ~TargetedTouchHandler();
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch* touch) {}
    virtual void onTouchEnded(Touch* touch) {}
    virtual void onTouchCancelled(Touch* touch) { onTouchEnded(touch); }
};

// Receives every touch of an event that no swallowing targeted handler took.
class StandardTouchHandler {
public:
    virtual ~StandardTouchHandler();
    virtual void onTouchesBegan(const std::vector<Touch*>& touches) {}
    virtual void onTouchesMoved(const std::vector<Touch*>& touches) {}
    virtual void onTouchesEnded(const std::vector<Touch*>& touches) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches) { onTouchesEnded(touches); }
};

}  // namespace engine
