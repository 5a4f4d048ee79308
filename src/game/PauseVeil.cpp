#include "game/PauseVeil.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "ui/GameFont.h"

namespace {
constexpr std::uint8_t kDimming = 120;
constexpr float kMarkSize = 72.0f;
constexpr float kHowSize = 28.0f;
const engine::Vec2 kMarkPosition{320.0f, 640.0f};
const engine::Vec2 kHowPosition{320.0f, 570.0f};
}  // namespace

PauseVeil* PauseVeil::create(bool japanese) { return engine::createObject<PauseVeil>(japanese); }

bool PauseVeil::init(bool japanese) {
    if (!Node::init()) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    addChild(engine::LayerColor::create({0, 0, 0, kDimming}, window.width, window.height));
    mark = engine::Label::create(japanese ? "一時停止" : "PAUSED", kGameFont, kMarkSize);
    mark->setPosition(kMarkPosition);
    mark->setColor({255, 235, 60});
    addChild(mark);
    engine::Label* how = engine::Label::create(japanese ? "スペースキーか ▶ で再開" : "Space or ▶ to go on", kGameFont,
                                               kHowSize);
    how->setPosition(kHowPosition);
    addChild(how);
    return true;
}
