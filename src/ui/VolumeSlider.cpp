/*
 * Shows a percentage as a fill, a handle and a text on a bar, and turns touches into new
 * percentages. A touch goes through percentAt to change, which lets setPercent clamp and draw the
 * value and then calls back if it differs from the old one. The touch handler is registered in
 * onEnter and removed in onExit.
 */
#include "ui/VolumeSlider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/NodeHit.h"
#include "ui/GameFont.h"
#include "ui/Slider.h"
#include "ui/UIDialog.h"

namespace {
// As on the train slider: where the fill starts on the bar picture and the height of its middle.
constexpr float kFillLeft = 2;
constexpr float kFillMiddle = 10;
// A touch this far above or below the bar still takes the handle (a finger is wider than the bar).
constexpr float kReach = 40.0f;
constexpr float kValueGap = 40.0f;
}  // namespace

VolumeSlider* VolumeSlider::create(int percent, std::function<void(int)> changed) {
    return engine::createObject<VolumeSlider>(percent, std::move(changed));
}

bool VolumeSlider::init(int start, std::function<void(int)> onChange) {
    if (!Node::init()) return false;
    changed = std::move(onChange);
    bar = engine::Sprite::create("bar.png");
    fill = engine::Sprite::create("bar0.png");
    handle = engine::Sprite::create("trim0.png");
    if (!bar || !fill || !handle) return false;  // the engine has named the missing picture
    bar->setAnchorPoint({0, 0.5f});
    addChild(bar);
    fill->setAnchorPoint({0, 0.5f});
    fill->setPosition(kFillLeft, kFillMiddle);
    // The fill and the handle are children of the bar, so their positions count from the bar
    // picture's lower left corner and not from the slider's origin.
    bar->addChild(fill, 1);
    handle->setAnchorPoint({0.5f, 0.4f});
    bar->addChild(handle, 2);
    value = engine::Label::create("", kGameFont, 30.0f);
    value->setAnchorPoint({0, 0.5f});
    value->setPosition({Slider::kLength + kValueGap, 0});
    addChild(value);
    setPercent(start);
    return true;
}

void VolumeSlider::setPercent(int newValue) {
    percent = std::clamp(newValue, 0, 100);
    const float rate = static_cast<float>(percent) / 100.0f;
    fill->setScaleX(rate);
    fill->setVisible(percent > 0);
    handle->setPosition(rate * Slider::kLength, 0);
    value->setString(std::to_string(percent) + " %");
}

void VolumeSlider::change(int newValue) {
    const int before = percent;
    setPercent(newValue);
    // The comparison comes after clamping: a step up from 100 asks for 110, stays at 100 and calls
    // nobody.
    if (percent != before && changed) changed(percent);
}

engine::Vec2 VolumeSlider::getHandleWorldPosition() const { return bar->convertToWorldSpace(handle->getPosition()); }

void VolumeSlider::onEnter() {
    Node::onEnter();
    // With the priority of a dialog's buttons, the slider gets its touches before a dialog that
    // would take them all. A second dialog opened over the first still comes before the slider.
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, UIDialog::kButtonPriority, true);
}

void VolumeSlider::onExit() {
    engine::Director::getInstance()->getTouchDispatcher()->removeHandler(this);
    Node::onExit();
}

int VolumeSlider::percentAt(const engine::Vec2& worldPoint) const {
    const float x = bar->convertToNodeSpace(worldPoint).x;
    // The result is not limited here: a point left of the bar gives a negative value, which
    // setPercent raises to 0.
    return static_cast<int>(std::lround(x / Slider::kLength * 100.0f));
}

bool VolumeSlider::onTouchBegan(engine::Touch* touch) {
    if (!engine::isShownOnScreen(*this)) return false;
    const engine::Vec2 local = convertToNodeSpace(touch->getLocation());
    // Dividing by the scale keeps the reach the same size in the parent's space: at scale 0.5 it
    // is 80 local points. The lower limit avoids dividing by zero.
    const float halfHand = kReach / std::max(getScaleY(), 0.01f);
    if (local.x < -halfHand || local.x > Slider::kLength + halfHand || std::fabs(local.y) > halfHand) return false;
    change(percentAt(touch->getLocation()));
    return true;
}

// Only the x position counts while dragging, so the handle follows a finger that has slid off the
// bar and stops at either end.
void VolumeSlider::onTouchMoved(engine::Touch* touch) { change(percentAt(touch->getLocation())); }
