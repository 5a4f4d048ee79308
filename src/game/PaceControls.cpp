/*
 * Builds two buttons and a text mark and rewrites their captions from a PlayPace. Taps go straight
 * to the receiver's methods and change nothing here, so the owner has to call refresh() after each
 * change of pace. Either button may be null when its picture is missing, and the mark works
 * without them.
 */
#include "game/PaceControls.h"

#include "engine/text/Label.h"
#include "game/DialogStyle.h"
#include "game/PlayPace.h"
#include "ui/GameFont.h"
#include "ui/UIBtn.h"

namespace {
constexpr int kButtonFontSize = 26;
const engine::Size kButtonSize{72.0f, 52.0f};
// A column under the quit button, clear of the score panel.
const engine::Vec2 kPausePosition{600.0f, 940.0f};
// 60 below the pause button; at a height of 52 that leaves 8 points between the two.
const engine::Vec2 kSpeedPosition{600.0f, 880.0f};
const engine::Vec2 kMarkPosition{550.0f, 940.0f};
constexpr float kMarkSize = 34.0f;

UIBtn* makeButton(const char* title, const engine::Vec2& position, CallbackDelegate* receiver, DelegateMethod method) {
    UIBtn* button = UIBtn::create(title, kButtonFontSize, kButtonPicture, kDialogInsets, receiver, method);
    if (!button) return nullptr;  // the engine has named the missing picture
    button->setPreferredSize(kButtonSize);
    button->setPosition(position);
    return button;
}
}  // namespace

PaceControls* PaceControls::create(CallbackDelegate* receiver, DelegateMethod onPause, DelegateMethod onSpeed,
                                   bool japanese) {
    return engine::createObject<PaceControls>(receiver, onPause, onSpeed, japanese);
}

bool PaceControls::init(CallbackDelegate* receiver, DelegateMethod onPause, DelegateMethod onSpeed, bool inJapanese) {
    if (!Node::init()) return false;
    japanese = inJapanese;
    if ((pauseButton = makeButton("II", kPausePosition, receiver, onPause))) addChild(pauseButton);
    if ((speedButton = makeButton("×1", kSpeedPosition, receiver, onSpeed))) addChild(speedButton);
    mark = engine::Label::create("", kGameFont, kMarkSize);
    // Anchored at its right end, so that longer texts grow to the left, away from the buttons.
    mark->setAnchorPoint({1.0f, 0.5f});
    mark->setPosition(kMarkPosition);
    mark->setColor({255, 235, 60});
    addChild(mark);
    return true;
}

void PaceControls::refresh(const PlayPace& pace) {
    const std::string speed = "×" + std::to_string(pace.getSpeed());
    if (pace.isPaused()) {
        mark->setString(japanese ? "一時停止" : "paused");
    } else {
        // Ordinary speed leaves the mark empty, while the speed button goes on showing "×1";
        // during a pause that button still tells the speed play will resume at.
        mark->setString(pace.getSpeed() > 1 ? speed : "");
    }
    if (speedButton) speedButton->getTitle()->setString(speed);
    if (pauseButton) pauseButton->getTitle()->setString(pace.isPaused() ? "▶" : "II");
}
