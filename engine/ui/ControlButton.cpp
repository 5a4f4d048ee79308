/*
 * Turns a touch on the button into control events and keeps the title and background laid out
 * together. onTouchBegan() decides whether to take the touch; from then on tracking_ stays set
 * until the touch ends or is cancelled, or the button leaves the scene. The touch methods update
 * the highlight before send() runs the handlers, so a handler sees the current state. Changes of
 * title, background or preferred size go through layout().
 */
#include "engine/ui/ControlButton.h"

#include <algorithm>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/NodeHit.h"

namespace engine {

namespace {
// Drawing order inside the button: background, then anything just below the title (an outline
// at the title's z − 1), then the title.
constexpr int kBackgroundZ = -1;
constexpr int kTitleZ = 1;
constexpr Color3B kPressedTint{180, 180, 180};
}  // namespace

ControlButton* ControlButton::create() { return createObject<ControlButton>(); }

ControlButton* ControlButton::create(Label* title, Scale9Sprite* background) {
    return createObject<ControlButton>(title, background);
}

// The button holds its own reference to both nodes besides their place as children, and gives it
// up here.
ControlButton::~ControlButton() {
    if (title_) title_->release();
    if (background_) background_->release();
}

bool ControlButton::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool ControlButton::init(Label* title, Scale9Sprite* background) {
    init();
    setTitleLabel(title);
    setBackgroundSprite(background);
    return true;
}

void ControlButton::setTitleLabel(Label* title) {
    // The old label has to leave the tree while title_ still points to it; after the assignment
    // only the new one is known here.
    if (title_) removeChild(title_);
    assignRetained(title_, title);
    if (title_) addChild(title_, kTitleZ);
    layout();
}

void ControlButton::setBackgroundSprite(Scale9Sprite* background) {
    if (background_) removeChild(background_);
    assignRetained(background_, background);
    if (background_) addChild(background_, kBackgroundZ);
    layout();
}

void ControlButton::setPreferredSize(const Size& size) {
    preferredSize_ = size;
    layout();
}

void ControlButton::layout() {
    Size size = preferredSize_;
    if (title_) {
        // The preferred size acts as a minimum: a 100 × 20 title with a preferred 80 × 40 gives
        // max(80, 124) by max(40, 32), that is 124 × 40, with both parts centred at (62, 20).
        size.width = std::max(size.width, title_->getContentSize().width + 2 * kMarginX);
        size.height = std::max(size.height, title_->getContentSize().height + 2 * kMarginY);
    }
    setContentSize(size);
    const Vec2 centre(size.width / 2, size.height / 2);
    if (background_) {
        background_->setPreferredSize(size);
        background_->setAnchorPoint({0.5f, 0.5f});
        background_->setPosition(centre);
    }
    if (title_) {
        title_->setAnchorPoint({0.5f, 0.5f});
        title_->setPosition(centre);
    }
}

void ControlButton::addHandler(unsigned events, Handler handler) {
    if (handler) handlers_.emplace_back(events, std::move(handler));
}

void ControlButton::send(ControlEvent event) {
    // A handler may remove the button (or replace the scene): keep it alive through the calls.
    retain();
    // The loop walks a copy, since a handler that calls addHandler() could otherwise reallocate
    // the vector in use; a handler added that way is first called by a later send().
    const auto handlers = handlers_;
    for (const auto& [mask, handler] : handlers) {
        if (mask & static_cast<unsigned>(event)) handler(this, event);
    }
    release();
}

void ControlButton::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled_) setHighlighted(false);
}

void ControlButton::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    if (background_) background_->setColor(highlighted ? kPressedTint : Color3B::WHITE);
}

void ControlButton::onEnter() {
    Node::onEnter();
    Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, priority_, true);
}

void ControlButton::onExit() {
    Director::getInstance()->getTouchDispatcher()->removeHandler(this);
    // If tracking_ stayed set after leaving in mid-touch, onTouchBegan() would refuse touches once
    // the button came back.
    tracking_ = false;
    setHighlighted(false);
    Node::onExit();
}

bool ControlButton::onTouchBegan(Touch* touch) {
    if (tracking_ || !enabled_ || !isShownOnScreen(*this) || !containsWorldPoint(*this, touch->getLocation())) {
        return false;
    }
    tracking_ = true;
    setHighlighted(true);
    send(ControlEvent::TouchDown);
    return true;
}

void ControlButton::onTouchMoved(Touch* touch) {
    const bool inside = containsWorldPoint(*this, touch->getLocation());
    // highlighted_ doubles as where the finger was at the last report, so crossing the edge
    // outward sends DragExit and then DragOutside, while staying inside sends DragInside alone.
    if (inside != highlighted_) {
        setHighlighted(inside);
        send(inside ? ControlEvent::DragEnter : ControlEvent::DragExit);
    }
    send(inside ? ControlEvent::DragInside : ControlEvent::DragOutside);
}

void ControlButton::onTouchEnded(Touch* touch) {
    tracking_ = false;
    setHighlighted(false);
    send(containsWorldPoint(*this, touch->getLocation()) ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void ControlButton::onTouchCancelled(Touch* touch) {
    tracking_ = false;
    setHighlighted(false);
    send(ControlEvent::TouchCancel);
}

}  // namespace engine
