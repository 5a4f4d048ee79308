#pragma once
// A volume control in the look of the train slider: one handle on the bar, 0 to 100 %, moved by
// a finger or the mouse anywhere on the bar, or a step at a time by the owner (keys).

#include <functional>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
class Label;
}  // namespace engine

class VolumeSlider : public engine::Node, public engine::TargetedTouchHandler {
public:
    static constexpr int kStep = 10;  // one key press
    // `changed` gets every new value the player sets (not the one given to create).
    static VolumeSlider* create(int percent, std::function<void(int)> changed);
    bool init(int percent, std::function<void(int)> changed);

    int getPercent() const { return percent; }
    // Moves the handle without calling back.
    void setPercent(int value);
    // By the player: clamps, moves and calls back when the value changes.
    void change(int value);
    // Where the handle stands, in design space (for tests and scripts).
    engine::Vec2 getHandleWorldPosition() const;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;

private:
    int percentAt(const engine::Vec2& worldPoint) const;

    int percent = 0;
    std::function<void(int)> changed;
    engine::Sprite* bar = nullptr;
    engine::Sprite* fill = nullptr;
    engine::Sprite* handle = nullptr;
    engine::Label* value = nullptr;
};
