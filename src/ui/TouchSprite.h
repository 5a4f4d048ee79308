#pragma once
// A world sprite that reports its own touches to an owner through member-function callbacks.
// It claims every touch that begins anywhere (without swallowing it, so whatever lies under it
// still sees the touch) and follows those that began on it: their moves, however small, and
// their end, wherever the finger (or the held mouse button) has gone by then.

#include <string>

#include "engine/input/Touch.h"
#include "math/Vector.h"
#include "ui/CallbackDelegate.h"
#include "world/GameSprite.h"

class TouchSprite : public GameSprite, public engine::TargetedTouchHandler {
public:
    // Each callback is invoked with the sprite; an empty one is skipped. Null when the picture
    // is neither a sheet frame nor an image file.
    static TouchSprite* create(const char* file, CallbackDelegate* receiver, DelegateMethod began,
                               DelegateMethod moved, DelegateMethod ended);
    bool init(const std::string& file, CallbackDelegate* receiver, DelegateMethod began, DelegateMethod moved,
              DelegateMethod ended);

    // The picture's rectangle times the scale, centred on the position (whatever the anchor).
    engine::Rect getRect() const;
    // Whether the point, in the parent's space, lies on getRect().
    bool isTapped(const engine::Vec2& point) const;
    // The latest touch point in the parent's space.
    const Vector2& getTouchPoint() const { return touchPoint; }
    bool isTracking() const { return tracking; }
    // The owner goes away before the sprite: no callback reaches it any more.
    void forgetReceiver() { receiver = nullptr; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    // A cancelled touch is left alone: tracking stays until the next touch begins.
    void onTouchCancelled(engine::Touch*) override {}
    // Off the screen the sprite takes no more touches, and does not take them up again.
    void onExit() override;

private:
    engine::Vec2 toParentSpace(const engine::Vec2& world) const;
    void call(DelegateMethod method);

    CallbackDelegate* receiver = nullptr;
    DelegateMethod began = nullptr;
    DelegateMethod moved = nullptr;
    DelegateMethod ended = nullptr;
    bool tracking = false;
    Vector2 touchPoint;
};
