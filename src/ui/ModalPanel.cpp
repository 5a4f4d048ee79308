/*
 * Builds the backdrop of a modal panel out of three children of the owner, which carries them from
 * then on. Content the owner adds afterwards at the same depth lies over the panel.
 */
#include "ui/ModalPanel.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "ui/TapCatcher.h"

namespace {
constexpr std::uint8_t kDimming = 150;
}

void addModalPanel(engine::Node* owner, const engine::Color4B& colour, const engine::Size& size, const engine::Vec2& centre) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    owner->addChild(engine::LayerColor::create({0, 0, 0, kDimming}, window.width, window.height));
    owner->addChild(TapCatcher::create(nullptr));  // nothing behind the panel answers
    engine::LayerColor* panel = engine::LayerColor::create(colour, size.width, size.height);
    // A layer is placed by its lower left corner, so half the size comes off: 400 by 300 around
    // (320, 480) starts at (120, 330).
    panel->setPosition({centre.x - size.width / 2, centre.y - size.height / 2});
    owner->addChild(panel);
}
