#include "game/HelpOverlay.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "ui/GameFont.h"
#include "ui/TapCatcher.h"

namespace {
constexpr float kTitleSize = 40.0f;
constexpr float kTextSize = 24.0f;
const engine::Vec2 kTitlePosition{320.0f, 960.0f};
const engine::Vec2 kTextPosition{24.0f, 910.0f};
constexpr float kKeysWidth = 210.0f;
constexpr float kRightMargin = 16.0f;
constexpr float kRowHeight = 40.0f;
constexpr float kSectionGap = 24.0f;
const engine::Color3B kKeyColour{255, 235, 60};
// In the top strip's left corner, beside the name of the game.
constexpr float kHintSize = 20.0f;
const engine::Vec2 kHintPosition{10.0f, 1128.0f};
constexpr std::uint8_t kHintOpacity = 200;
constexpr int kHintZ = 5;
}  // namespace

HelpOverlay* HelpOverlay::create(bool japanese, std::span<const GameKeyHelp> keys, std::function<void()> onTap) {
    return engine::createObject<HelpOverlay>(japanese, keys, std::move(onTap));
}

bool HelpOverlay::init(bool japanese, std::span<const GameKeyHelp> keys, std::function<void()> onTap) {
    if (!Node::init()) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    addChild(engine::LayerColor::create({0, 0, 0, 190}, window.width, window.height));
    addChild(TapCatcher::create([this, onTap] {
        if (!isShown()) return;
        if (onTap) {
            onTap();
        } else {
            setVisible(false);
        }
    }));
    engine::Label* title =
        engine::Label::create(japanese ? "操作（キー・マウス・タッチ）" : "Keys, mouse and touch", kGameFont, kTitleSize);
    title->setPosition(kTitlePosition);
    addChild(title);
    // One row a control: what to press on the left, what it does beside it.
    engine::Vec2 row = kTextPosition;
    auto addRow = [&](const GameKeyHelp& control) {
        engine::Label* keysLabel = engine::Label::create(control.keys, kGameFont, kTextSize);
        keysLabel->setAnchorPoint({0.0f, 1.0f});
        keysLabel->setPosition(row);
        keysLabel->setColor(kKeyColour);
        addChild(keysLabel);
        engine::Label* what =
            engine::Label::create(japanese ? control.japanese : control.english, kGameFont, kTextSize);
        what->setAnchorPoint({0.0f, 1.0f});
        what->setPosition({row.x + kKeysWidth, row.y});
        // A long line shrinks to stay on the screen.
        const float room = window.width - row.x - kKeysWidth - kRightMargin;
        if (what->getContentSize().width > room) what->setScale(room / what->getContentSize().width);
        addChild(what);
        row.y -= kRowHeight;
    };
    for (const GameKeyHelp& key : keys) addRow(key);
    row.y -= kSectionGap;
    for (const GameKeyHelp& pointer : kPointerHelp) addRow(pointer);
    return true;
}

bool HelpOverlay::handleKey(engine::Key key) {
    using engine::Key;
    if (key == Key::F1 || key == Key::Question) {
        setVisible(!isShown());
        return true;
    }
    if (isShown() && (key == Key::Escape || key == Key::Enter)) {
        setVisible(false);
        return true;
    }
    return false;
}

void addHelpHint(engine::Node* scene, bool japanese) {
    engine::Label* hint = engine::Label::create(japanese ? "F1 ヘルプ" : "F1 help", kGameFont, kHintSize);
    hint->setAnchorPoint({0.0f, 1.0f});
    hint->setPosition(kHintPosition);
    hint->setOpacity(kHintOpacity);
    scene->addChild(hint, kHintZ);
}
