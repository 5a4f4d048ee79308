#pragma once
// A push button: a title label on a nine-slice background. It takes a touch that begins on it,
// shows itself pressed while the finger stays on it, and reports what the finger does as control
// events; most callers listen only for TouchUpInside (lifted while still on the button).

#include <functional>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

class Label;
class Scale9Sprite;

enum class ControlEvent : unsigned {
    TouchDown = 1u << 0,
    DragInside = 1u << 1,
    DragOutside = 1u << 2,
    DragEnter = 1u << 3,
    DragExit = 1u << 4,
    TouchUpInside = 1u << 5,
    TouchUpOutside = 1u << 6,
    TouchCancel = 1u << 7,
};
constexpr unsigned operator|(ControlEvent a, ControlEvent b) { return static_cast<unsigned>(a) | static_cast<unsigned>(b); }

class ControlButton : public Node, public TargetedTouchHandler {
public:
    using Handler = std::function<void(ControlButton* sender, ControlEvent event)>;
    // Space around the title when no preferred size is larger.
    static constexpr float kMarginX = 12.0f;
    static constexpr float kMarginY = 6.0f;

    // A button with neither title nor background yet.
    static ControlButton* create();
    static ControlButton* create(Label* title, Scale9Sprite* background);
    ~ControlButton() override;
    bool init() override;
    bool init(Label* title, Scale9Sprite* background);

    void setTitleLabel(Label* title);
    Label* getTitleLabel() const { return title_; }
    void setBackgroundSprite(Scale9Sprite* background);
    Scale9Sprite* getBackgroundSprite() const { return background_; }
    // The button is at least this large (and larger when the title needs it).
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return preferredSize_; }

    // Calls the handler for each event of the mask (ControlEvent values or'ed together).
    void addHandler(unsigned events, Handler handler);
    void addHandler(ControlEvent event, Handler handler) { addHandler(static_cast<unsigned>(event), std::move(handler)); }

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isHighlighted() const { return highlighted_; }
    // Takes effect the next time the button enters the screen.
    void setTouchPriority(int priority) { priority_ = priority; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

private:
    void layout();
    void setHighlighted(bool highlighted);
    void send(ControlEvent event);

    Label* title_ = nullptr;
    Scale9Sprite* background_ = nullptr;
    Size preferredSize_;
    std::vector<std::pair<unsigned, Handler>> handlers_;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool tracking_ = false;
    int priority_ = 0;
};

}  // namespace engine
