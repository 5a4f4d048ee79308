#pragma once
// Takes every touch while it is on the screen, before everything but a dialog's buttons, and calls
// back when one ends: a page that a tap anywhere turns, a veil that nothing behind it sees through.

#include <functional>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

class TapCatcher : public engine::Node, public engine::TargetedTouchHandler {
public:
    static TapCatcher* create(std::function<void()> onTap);
    bool init(std::function<void()> onTap);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    std::function<void()> tapped;
};
