/*
 * Builds the whole key list once, in init: a dark layer, a title and two labels for each entry of
 * kGameKeys. The language is chosen at creation, so a change of language needs a new overlay.
 */
#include "game/HelpOverlay.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "game/GameKeys.h"
#include "ui/GameFont.h"

namespace {
constexpr float kTitleSize = 40.0f;
constexpr float kTextSize = 26.0f;
const engine::Vec2 kTitlePosition{320.0f, 900.0f};
const engine::Vec2 kTextPosition{24.0f, 850.0f};
constexpr float kKeysWidth = 260.0f;
constexpr float kRowHeight = 44.0f;
}  // namespace

HelpOverlay* HelpOverlay::create(bool japanese) { return engine::createObject<HelpOverlay>(japanese); }

bool HelpOverlay::init(bool japanese) {
    if (!Node::init()) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Added first so that the labels draw over it. An alpha of 190 out of 255 leaves the scene
    // faintly visible.
    addChild(engine::LayerColor::create({0, 0, 0, 190}, window.width, window.height));
    engine::Label* title = engine::Label::create(japanese ? "キー操作" : "Keys", kGameFont, kTitleSize);
    title->setPosition(kTitlePosition);
    addChild(title);
    // One row a key: the keys on the left, what they do beside them.
    engine::Vec2 row = kTextPosition;
    for (const GameKeyHelp& key : kGameKeys) {
        engine::Label* keys = engine::Label::create(key.keys, kGameFont, kTextSize);
        // Anchoring at the top left lines up the left edges of texts of different lengths.
        keys->setAnchorPoint({0.0f, 1.0f});
        keys->setPosition(row);
        keys->setColor({255, 235, 60});
        addChild(keys);
        engine::Label* what = engine::Label::create(japanese ? key.japanese : key.english, kGameFont, kTextSize);
        what->setAnchorPoint({0.0f, 1.0f});
        what->setPosition({row.x + kKeysWidth, row.y});
        addChild(what);
        // Rows run downwards from y = 850 in steps of 44, so the third one sits at 762.
        row.y -= kRowHeight;
    }
    return true;
}
