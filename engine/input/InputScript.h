#pragma once
// Input laid out on a timeline of frames: touches, keys and wheel steps handed to the director's
// touch dispatcher and desktop input just before the frame they belong to, so that they reach the
// same handlers as the window's mouse, fingers and keyboard. Headless runs and input scripts use it.

#include <map>
#include <vector>

#include "engine/input/DesktopInput.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

class InputScript {
public:
    using Phase = TouchDispatcher::Phase;
    // Touch events delivered just before frame `frame` runs (frames count from 1). Points given
    // together form one event (two fingers of a pinch, say).
    void touches(int frame, Phase phase, const std::vector<TouchDispatcher::TouchPoint>& points);
    void touchBegan(int frame, int id, const Vec2& point) { touches(frame, Phase::Began, {{id, point}}); }
    void touchMoved(int frame, int id, const Vec2& point) { touches(frame, Phase::Moved, {{id, point}}); }
    void touchEnded(int frame, int id, const Vec2& point) { touches(frame, Phase::Ended, {{id, point}}); }
    // A one-finger tap: down before `frame`, up before the next frame.
    void tap(int frame, const Vec2& point, int id = 0);
    // A one-finger drag: down before `frame`, one move per frame over `steps` frames, then up.
    void drag(int frame, const Vec2& from, const Vec2& to, int steps, int id = 0);
    // A key pressed before `frame`.
    void key(int frame, Key key);
    // The wheel turned by `notches` (positive away from the user) with the pointer at `point`.
    void wheel(int frame, float notches, const Vec2& point);
    enum class ButtonAction { Down, Drag, Up };
    // The right or middle mouse button pressed, dragged by `delta` to `point`, or released.
    void mouseButton(int frame, ButtonAction action, MouseButton button, const Vec2& point, const Vec2& delta = {});

    // The window closed before `frame`: the application hears of it and the run ends there.
    void close(int frame);

    // Sends everything due before frame `frame`, in the order it was added, and forgets it.
    void deliver(int frame);
    bool empty() const { return events_.empty(); }
    // The last frame that has input, 0 when none is left.
    int lastFrame() const { return events_.empty() ? 0 : events_.rbegin()->first; }

private:
    enum class Kind { Touch, Key, Wheel, Button, Close };
    struct Event {
        Kind kind = Kind::Touch;
        Phase phase = Phase::Began;
        std::vector<TouchDispatcher::TouchPoint> points;
        Key key = Key::Other;
        float notches = 0.0f;
        ButtonAction buttonAction = ButtonAction::Down;
        MouseButton button = MouseButton::Right;
        Vec2 delta;
    };
    std::map<int, std::vector<Event>> events_;
};

}  // namespace engine
