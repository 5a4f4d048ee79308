#include "game/HelpOverlay.h"

#include "app/GameFont.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "game/GameKeys.h"

namespace {
constexpr float kTitleSize = 40.0f;
constexpr float kTextSize = 26.0f;
const engine::Vec2 kTitlePosition{320.0f, 900.0f};
const engine::Vec2 kTextPosition{40.0f, 860.0f};
constexpr float kTextWidth = 560.0f;
}  // namespace

HelpOverlay* HelpOverlay::create(bool japanese) { return engine::createObject<HelpOverlay>(japanese); }

bool HelpOverlay::init(bool japanese) {
    if (!Node::init()) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    addChild(engine::LayerColor::create({0, 0, 0, 190}, window.width, window.height));
    engine::Label* title = engine::Label::create(japanese ? "キー操作" : "Keys", kGameFont, kTitleSize);
    title->setPosition(kTitlePosition);
    addChild(title);
    text = engine::Label::create(gameKeysText(japanese), kGameFont, kTextSize);
    text->setAnchorPoint({0.0f, 1.0f});
    text->setPosition(kTextPosition);
    text->setDimensions(kTextWidth, 0.0f);
    text->setAlignment(engine::TextAlignment::Left);
    addChild(text);
    return true;
}
