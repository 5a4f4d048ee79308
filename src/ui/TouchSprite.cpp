/*
 * Decides at the start of a touch whether it lies on the sprite, and passes that touch's start,
 * moves and end to the receiver. `tracking` carries the decision from onTouchBegan to the later
 * handlers. The sprite joins the touch dispatcher in init and leaves it in onExit.
 */
#include "ui/TouchSprite.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/NodeHit.h"

TouchSprite* TouchSprite::create(const char* file, CallbackDelegate* receiver, DelegateMethod began,
                                 DelegateMethod moved, DelegateMethod ended) {
    const std::string name = file ? file : "";
    return engine::createObjectWith<TouchSprite>(
        [&](TouchSprite& s) { return s.init(name, receiver, began, moved, ended); });
}

bool TouchSprite::init(const std::string& file, CallbackDelegate* owner, DelegateMethod onBegan,
                       DelegateMethod onMoved, DelegateMethod onEnded) {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, 0, false);
    receiver = owner;
    began = onBegan;
    moved = onMoved;
    ended = onEnded;
    return GameSprite::init(file);
}

engine::Rect TouchSprite::getRect() const {
    // The touch area follows the current scale: a 100 by 40 picture at scale 1.6 and position
    // (200, 100) covers x from 120 to 280 and y from 68 to 132.
    const engine::Rect picture = getTextureRect();
    const float w = picture.size.width * getScaleX();
    const float h = picture.size.height * getScaleY();
    const engine::Vec2& p = getPosition();
    return {p.x - w / 2, p.y - h / 2, w, h};
}

bool TouchSprite::isTapped(const engine::Vec2& point) const { return getRect().containsPoint(point); }

engine::Vec2 TouchSprite::toParentSpace(const engine::Vec2& world) const {
    return getParent() ? getParent()->convertToNodeSpace(world) : world;
}

void TouchSprite::call(DelegateMethod method) {
    // The owner may take the sprite off the screen from its callback.
    retain();
    Callback{receiver, method}(this);
    release();
}

bool TouchSprite::onTouchBegan(engine::Touch* touch) {
    const engine::Vec2 point = toParentSpace(touch->getLocation());
    // A hidden sprite is not there for the player to touch.
    tracking = engine::isShownOnScreen(*this) && isTapped(point);
    if (tracking) {
        // Stored before the callback, which can then read this touch's point from getTouchPoint.
        touchPoint = Vector2(point.x, point.y);
        call(began);
    }
    // Claimed even on a miss; `tracking`, not this result, decides whether later moves and the end
    // are reported.
    return true;
}

void TouchSprite::onTouchMoved(engine::Touch* touch) {
    if (!tracking) return;
    const engine::Vec2 point = toParentSpace(touch->getLocation());
    touchPoint = Vector2(point.x, point.y);
    call(moved);
}

void TouchSprite::onTouchEnded(engine::Touch*) {
    if (!tracking) return;
    // Cleared first, so isTracking is already false inside the callback. The touch point stays
    // that of the last start or move.
    tracking = false;
    call(ended);
}

void TouchSprite::onExit() {
    engine::Director::getInstance()->getTouchDispatcher()->removeHandler(this);
    // A touch still in progress is dropped without an ended callback.
    tracking = false;
    GameSprite::onExit();
}
