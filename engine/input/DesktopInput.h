#pragma once
// Desktop input beside touches: the mouse wheel, the keyboard and the other mouse buttons,
// delivered to whoever registered for them (the running scene's layers, say).

#include <vector>

#include "engine/base/Types.h"

namespace engine {

// Letters and digits are the keys themselves (W, A, S, D, M, N; 1, 2, 3); Question is "?". Pause
// is the keyboard's Pause key, and what the application sends when its window loses the focus.
enum class Key {
    PageUp, PageDown, Up, Down, Left, Right, Plus, Minus, Escape,
    Space, Enter, Digit1, Digit2, Digit3, W, A, S, D, M, N, F1, Question,
    Pause, Other
};
enum class MouseButton { Right, Middle };

class DesktopInputHandler {
public:
    virtual ~DesktopInputHandler();
    // Positive `notches` turn the wheel away from the user; `point` is the pointer in design space.
    virtual void onMouseWheel(float notches, const Vec2& point) {}
    virtual void onKeyPressed(Key key) {}
    // The right or middle button: pressed, dragged and released (the left button is a touch).
    virtual void onMouseButtonDown(MouseButton button, const Vec2& point) {}
    virtual void onMouseDragged(MouseButton button, const Vec2& point, const Vec2& delta) {}
    virtual void onMouseButtonUp(MouseButton button, const Vec2& point) {}
};

class DesktopInputDispatcher {
public:
    void addHandler(DesktopInputHandler* handler);
    void removeHandler(const DesktopInputHandler* handler);
    // Sees every event before the handlers do (a recorder of input, say); null for none.
    void setObserver(DesktopInputHandler* observer) { observer_ = observer; }

    void mouseWheel(float notches, const Vec2& point);
    void keyPressed(Key key);
    void mouseButtonDown(MouseButton button, const Vec2& point);
    void mouseDragged(MouseButton button, const Vec2& point, const Vec2& delta);
    void mouseButtonUp(MouseButton button, const Vec2& point);

private:
    template <class Call>
    void each(Call call);
    std::vector<DesktopInputHandler*> handlers_;
    DesktopInputHandler* observer_ = nullptr;
};

}  // namespace engine
