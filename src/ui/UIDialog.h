#pragma once
// The panel with which the game asks the player something: a message and one or more buttons,
// centred on the screen. It records which button was chosen and tells its receiver; its owner
// closes it. While it is open it takes every touch, so nothing behind it (map, slider, other
// buttons) reacts; its own buttons come before it. A dialog opened over another one comes before
// that one and all of its buttons, wherever they lie.

#include <string>

#include "engine/input/Touch.h"
#include "math/AArray.h"
#include "ui/CallbackDelegate.h"
#include "ui/UIFrame.h"

namespace engine {
class Label;
class RenderTexture;
}  // namespace engine
class UIBtn;

class UIDialog : public UIFrame, public CallbackDelegate, public engine::TargetedTouchHandler {
public:
    enum Layout { kOneButton = 0, kTwoButtons = 1, kStacked = 2 };
    // Touch priorities: the dialog's buttons, then the dialog, before every other handler; each
    // dialog over another takes the two places before those of the one below.
    static constexpr int kBlockPriority = -200;
    static constexpr int kButtonPriority = kBlockPriority - 1;
    static constexpr int kPrioritiesPerDialog = 2;

    // The callback (either part may be empty) gets the dialog. Null when the panel picture is
    // missing.
    static UIDialog* create(CallbackDelegate* receiver, DelegateMethod callback, const std::string& image,
                            const engine::Rect& capInsets);
    ~UIDialog() override;
    using UIFrame::init;
    bool init(CallbackDelegate* receiver, DelegateMethod callback, const std::string& image,
              const engine::Rect& capInsets);

    void createMessage(const std::string& text, int fontSize);
    // Null when the button picture is missing.
    UIBtn* createButton(const std::string& title, int fontSize, const std::string& image,
                        const engine::Rect& capInsets);
    void selectCallback(UIBtn* button);
    void resize(int layout);

    void createOkDialog(const std::string& message, int fontSize, const std::string& image,
                        const engine::Rect& capInsets);
    // Index 0 is yes, 1 is no.
    void createYesNoDialog(const std::string& message, int fontSize, const std::string& image,
                           const engine::Rect& capInsets);
    void createDialog(const std::string& message, const std::string* titles, int count, int fontSize,
                      const std::string& image, const engine::Rect& capInsets);

    // The chosen button's index, -1 until a button is chosen.
    int getSelected() const { return selected; }
    int getButtonCount() const { return buttons.getCount(); }
    UIBtn* getButton(int i) const { return buttons.get(i); }
    engine::Label* getMessage() const { return message; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;

private:
    void _select(void* button) { selectCallback(static_cast<UIBtn*>(button)); }
    void fitButtons(int layout);

    CallbackDelegate* receiver = nullptr;
    DelegateMethod callback = nullptr;
    AArray<UIBtn*> buttons;           // children, in creation order
    engine::Label* message = nullptr;  // child, none until createMessage
    engine::RenderTexture* messageOutline = nullptr;  // child, none until resize
    int selected = -1;
    int stackLevel = 0;  // 0 for a dialog over no other, one more for each dialog it lies over
};
