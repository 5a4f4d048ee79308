/*
 * Turns the touches its sprite reports into a pressed state and a short scale animation. The
 * private forwarders call the virtual callbacks, so a subclass's override is what runs. A press
 * sets `pressed`, and the first move or the release clears it, so a release after a move does
 * nothing here.
 */
#include "ui/TouchObject.h"

#include "engine/actions/Actions.h"
#include "world/QuarterViewManager.h"

namespace {
// Both are factors on the resting scale: at rest 0.5 the sprite jumps to 0.8 and is held at 0.7.
constexpr float kPressedScale = 1.6f;
constexpr float kHeldScale = 1.4f;
constexpr float kStepSeconds = 0.07f;
}  // namespace

TouchObject* TouchObject::create(const std::string& file) { return makeObject<TouchObject>(file); }

TouchObject::~TouchObject() {
    if (!sprite) return;
    // Comes before the release because a parent may keep the sprite alive, and it would then call
    // an object that is gone.
    sprite->forgetReceiver();
    sprite->release();
}

bool TouchObject::init(const std::string& file) {
    if (file.empty()) return false;
    sprite = TouchSprite::create(file.c_str(), this, delegateMethod(&TouchObject::_began),
                                 delegateMethod(&TouchObject::_moved), delegateMethod(&TouchObject::_ended));
    // A missing picture leaves the sprite null while init still succeeds, hence the null tests in
    // the methods below.
    if (sprite) sprite->retain();
    return true;
}

void TouchObject::setScale(float s) {
    scale = s;
    if (sprite) sprite->setScale(s);
}

void TouchObject::runScales(float first, float second, float secondSeconds) {
    // Stops the press animation first, so that it and the release animation don't both drive the
    // scale.
    sprite->stopAllActions();
    sprite->runAction(engine::Sequence::create(engine::ScaleTo::create(kStepSeconds, first),
                                               engine::ScaleTo::create(secondSeconds, second)));
}

void TouchObject::touchBeganCallback(TouchSprite*) {
    if (!sprite) return;
    pressed = true;
    if (animate) runScales(scale * kPressedScale, scale * kHeldScale, kStepSeconds);
}

void TouchObject::touchMovedCallback(TouchSprite*) {
    if (!sprite || !pressed) return;
    pressed = false;
    if (!animate) return;
    sprite->stopAllActions();
    sprite->setScale(scale);
}

void TouchObject::touchEndedCallback(TouchSprite*) {
    if (!sprite || !pressed) return;
    pressed = false;
    if (animate) runScales(scale * kPressedScale, scale, 2 * kStepSeconds);
}

void TouchObject::setZOrder() {
    if (!sprite) return;
    Vector3 screen;
    QuarterViewManager::getInstance()->calc(screen, position);
    placeSprite(sprite, screen);
}

void TouchObject::setAnchorPoint(const Vector2& anchor) {
    if (sprite) sprite->setAnchorPoint(anchor);
}
