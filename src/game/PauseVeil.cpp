/*
 * Lays a half-transparent black layer over the window, then the mark, a hint and a column of
 * buttons on top of it. Everything is built once in init(); the veil handles no taps itself, as
 * each button calls the receiver directly.
 */
#include "game/PauseVeil.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "game/DialogStyle.h"
#include "ui/GameFont.h"
#include "ui/UIBtn.h"

namespace {
// Out of 255, so the black covers about 47 percent and the station stays readable for planning.
constexpr std::uint8_t kDimming = 120;
constexpr float kMarkSize = 72.0f;
constexpr float kHowSize = 28.0f;
const engine::Vec2 kMarkPosition{320.0f, 800.0f};
const engine::Vec2 kHowPosition{320.0f, 730.0f};
const engine::Size kButtonSize{400.0f, 66.0f};
constexpr float kFirstButtonY = 640.0f;
// With buttons 66 high this leaves 16 points between them; the five rows stand at 640, 558, 476,
// 394 and 312.
constexpr float kButtonStep = 82.0f;
}  // namespace

PauseVeil* PauseVeil::create(bool japanese, CallbackDelegate* receiver, const DelegateMethod (&methods)[kButtonCount]) {
    return engine::createObjectWith<PauseVeil>([&](PauseVeil& veil) { return veil.init(japanese, receiver, methods); });
}

bool PauseVeil::init(bool japanese, CallbackDelegate* receiver, const DelegateMethod (&methods)[kButtonCount]) {
    if (!Node::init()) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Added first, so that the texts and buttons are drawn over the dimming and not under it.
    addChild(engine::LayerColor::create({0, 0, 0, kDimming}, window.width, window.height));
    mark = engine::Label::create(japanese ? "一時停止" : "PAUSED", kGameFont, kMarkSize);
    mark->setPosition(kMarkPosition);
    mark->setColor({255, 235, 60});
    addChild(mark);
    engine::Label* how = engine::Label::create(japanese ? "スペースキーか ▶ で再開" : "Space or ▶ to go on", kGameFont,
                                               kHowSize);
    how->setPosition(kHowPosition);
    addChild(how);
    // One index picks the title, the method and the slot for getButton(), so the rows must keep
    // the order of the Button enum.
    const char* const titles[kButtonCount][2] = {
        {"再開", "Resume"}, {"最初から", "Restart"}, {"遊び方", "How to play"}, {"設定", "Settings"},
        {"駅の選択へ", "Quit to the route map"}};
    for (int i = 0; i < kButtonCount; ++i) {
        buttons[i] = UIBtn::create(titles[i][japanese ? 0 : 1], kDialogFontSize, kButtonPicture, kDialogInsets,
                                   receiver, methods[i]);
        if (!buttons[i]) continue;  // the engine has named the missing picture
        buttons[i]->setPreferredSize(kButtonSize);
        buttons[i]->setPosition({kHowPosition.x, kFirstButtonY - kButtonStep * static_cast<float>(i)});
        addChild(buttons[i]);
    }
    return true;
}
