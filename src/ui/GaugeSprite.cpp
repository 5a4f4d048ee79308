/*
 * Draws a fill bar from two child sprites on a transparent parent. The world position is turned
 * into a screen point once, at creation, and later calls only change the bars' width and
 * visibility.
 */
#include "ui/GaugeSprite.h"

#include "world/QuarterViewManager.h"

GaugeSprite* GaugeSprite::create(const Vector3& position) {
    return engine::createObjectWith<GaugeSprite>([&](GaugeSprite& s) { return s.init(position); });
}

bool GaugeSprite::init(const Vector3& position) {
    if (!GameSprite::init("null.png")) return false;
    // Hides only the parent's own picture; setValue switches the opacity of the bars separately.
    setOpacity(0);
    baseBar = engine::Sprite::create("bar_base.png");
    valueBar = engine::Sprite::create("bar_value.png");
    if (!baseBar || !valueBar) return false;
    baseBar->setAnchorPoint({0, 0});
    baseBar->setPosition(0, 0);
    addChild(baseBar);
    // One point inside the base bar.
    valueBar->setAnchorPoint({0, 0});
    valueBar->setPosition(1, 1);
    addChild(valueBar);
    Vector3 screen;
    if (QuarterViewManager* view = QuarterViewManager::getInstance()) view->calc(screen, position);
    setPosition(screen.x, screen.y);
    return true;
}

// The value bar is anchored at its left edge, so it grows to the right: 50 scales it to 0.5. Only
// exactly 0 hides the gauge, and any other value brings both bars back.
void GaugeSprite::setValue(float percent) {
    valueBar->setScaleX(percent / 100.0f);
    const std::uint8_t opacity = percent == 0.0f ? 0 : 255;
    baseBar->setOpacity(opacity);
    valueBar->setOpacity(opacity);
}
