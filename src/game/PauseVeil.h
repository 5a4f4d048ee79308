#pragma once
// What a paused game looks like: the station dimmed under a large "paused" mark, how to go on, and
// the pause menu's buttons (go on, play the station again, how to play, settings, quit to the route map). It lies over
// the station and under the controls, which still answer while paused (the view, the floors and
// the slider for planning); only its buttons take touches.

#include "engine/scene/Node.h"
#include "ui/CallbackDelegate.h"

namespace engine {
class Label;
}
class UIBtn;

class PauseVeil : public engine::Node {
public:
    enum Button { kResume = 0, kRestart = 1, kHowToPlay = 2, kSettings = 3, kQuit = 4, kButtonCount = 5 };
    // Each button calls its method of `receiver` (in Button order).
    static PauseVeil* create(bool japanese, CallbackDelegate* receiver, const DelegateMethod (&methods)[kButtonCount]);
    bool init(bool japanese, CallbackDelegate* receiver, const DelegateMethod (&methods)[kButtonCount]);
    engine::Label* getMark() const { return mark; }
    // Null when its picture is missing.
    UIBtn* getButton(Button which) const { return buttons[which]; }

private:
    engine::Label* mark = nullptr;
    UIBtn* buttons[kButtonCount] = {};
};
