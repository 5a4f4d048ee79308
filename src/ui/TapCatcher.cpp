/*
 * Registers itself for touches only while it is in a running scene, claims those that begin while
 * it is shown, and reports their end through an optional callback.
 */
#include "ui/TapCatcher.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/NodeHit.h"
#include "ui/UIDialog.h"

TapCatcher* TapCatcher::create(std::function<void()> onTap) {
    return engine::createObject<TapCatcher>(std::move(onTap));
}

bool TapCatcher::init(std::function<void()> onTap) {
    if (!Node::init()) return false;
    tapped = std::move(onTap);
    return true;
}

void TapCatcher::onEnter() {
    Node::onEnter();
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, UIDialog::kBlockPriority, true);
}

void TapCatcher::onExit() {
    engine::Director::getInstance()->getTouchDispatcher()->removeHandler(this);
    Node::onExit();
}

// Refusing the touch while hidden lets it go on to the handlers behind.
bool TapCatcher::onTouchBegan(engine::Touch*) { return engine::isShownOnScreen(*this); }

void TapCatcher::onTouchEnded(engine::Touch*) {
    // The owner may take the catcher off the screen from its callback.
    retain();
    // Without a callback the touch is still taken, just without effect.
    if (tapped) tapped();
    // This may destroy the catcher, so no member may be used after it.
    release();
}
