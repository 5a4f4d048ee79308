/*
 * Keeps a tree of retained children and walks it to enter, exit, clean up and draw. The child list
 * is settled lazily: adding appends, removing may leave a null hole, reordering changes sort keys,
 * and sortAllChildren puts it all right when the list is next read. Each child notes its own place
 * in the list, which spares removal a search. Actions and schedules live in the director's
 * managers, which the enter and exit hooks resume and pause. Each node also counts the nodes in
 * its subtree whose drawing has effects, so that visit can skip whole branches when pictures are
 * discarded.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>

#include "engine/actions/ActionManager.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {
// Every insertion and reorder takes the next number, so equal z-orders keep arrival order.
unsigned nextOrderOfArrival() {
    static unsigned counter = 0;
    return ++counter;
}

// The arrival number settles ties in z-order, so std::sort, which is not stable, still leaves
// equal z-orders in arrival order.
bool drawsBefore(const Node* a, const Node* b, unsigned arrivalA, unsigned arrivalB) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return arrivalA < arrivalB;
}
}  // namespace

Node* Node::create() { return createObject<Node>(); }

Node::Node() = default;

Node::~Node() {
    // Children may still be referenced elsewhere; they only lose their parent.
    sortAllChildren();
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    // Asks for an existing director because nodes may be freed while it is being destroyed, when
    // getInstance would create a new one.
    Director* director = Director::getInstanceIfExists();
    if (director) {
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getScheduler()->unscheduleAllForTarget(this);
    }
}

// The short overloads fill in the child's own z-order and tag; a null child passes through them
// and is turned away in the last one.
void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    assert(child && "addChild: null child");
    assert(!child->parent_ && "addChild: the child already has a parent");
    // With asserts compiled out, a null child or one that already has a parent is ignored and both
    // trees stay as they were.
    if (!child || child->parent_) return;
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, localZOrder);
    // The child brings its whole subtree's count: one with 3 such nodes adds 3 here and to each
    // ancestor.
    addDrawEffectsUpward(child->drawEffectsInSubtree_);
    // Comes last, so the child's enter hook finds its parent, place and counts already set.
    if (running_) child->onEnter();
}

void Node::insertChild(Node* child, int localZOrder) {
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    child->placeInParent_ = children_.size();
    children_.push_back(child);
    reorderDirty_ = true;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    // Removals leave holes rather than moving anyone, and whatever moves children notes their new
    // places, so the noted place is where the child is.
    const size_t place = child->placeInParent_;
    assert(place < children_.size() && children_[place] == child);
    if (place < children_.size() && children_[place] == child) {
        detachChild(child, place, cleanup);
        return;
    }
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) detachChild(child, static_cast<size_t>(it - children_.begin()), cleanup);
}

// The hooks run while parent_ is still set, and the reference is dropped at the very end because
// release may free the child. index must be the child's own place in children_.
void Node::detachChild(Node* child, size_t index, bool cleanup) {
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // Dropping the last entry moves nobody and needs no hole, which is why removeAllChildren works
    // from the back.
    if (index + 1 == children_.size()) {
        children_.pop_back();
    } else {
        children_[index] = nullptr;
        ++holes_;
        reorderDirty_ = true;
        // A list nobody reads (headless, nothing sorts it) must not grow with every removal.
        if (holes_ > children_.size() / 2) closeHoles(true);
    }
    addDrawEffectsUpward(-child->drawEffectsInSubtree_);
    child->release();
}

void Node::setDrawHasEffects(bool effects) {
    // Setting the same value twice must not count this node twice.
    if (effects == drawHasEffects_) return;
    drawHasEffects_ = effects;
    addDrawEffectsUpward(effects ? 1 : -1);
}

// Covers this node and every ancestor, so each count stands for a whole subtree. A detached child
// keeps its own count, ready for the next addChild.
void Node::addDrawEffectsUpward(int delta) {
    if (delta == 0) return;
    for (Node* n = this; n; n = n->parent_) n->drawEffectsInSubtree_ += delta;
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Sorting first closes any holes, so the loop starts from a list of real children.
    sortAllChildren();
    while (!children_.empty()) detachChild(children_.back(), children_.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Changes the sort keys and leaves the list as it is until the next sort. The fresh arrival number
// puts the child last among its equals even if its z-order stays the same.
void Node::reorderChild(Node* child, int localZOrder) {
    assert(child && child->parent_ == this);
    if (!child || child->parent_ != this || children_.empty()) return;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    reorderDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    // The parent has to mark its list for sorting. Without a parent the number is kept, and
    // addChild(child) uses it later.
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

// std::remove keeps the remaining children in order, which helps the insertion sort stay nearly
// linear. With notePlaces false, placeInParent_ is out of date until the caller notes it again.
void Node::closeHoles(bool notePlaces) const {
    children_.erase(std::remove(children_.begin(), children_.end(), nullptr), children_.end());
    holes_ = 0;
    if (notePlaces) {
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->placeInParent_ = i;
    }
}

void Node::sortAllChildren() const {
    if (!reorderDirty_) return;
    reorderDirty_ = false;
    if (holes_ > 0) closeHoles(false);  // the sort below notes every place
    auto before = [](const Node* a, const Node* b) { return drawsBefore(a, b, a->orderOfArrival_, b->orderOfArrival_); };
    // Insertion sort: nearly linear for the usual few children that moved a little since the last
    // frame. When the order is badly shuffled it gives up and sorts the whole list.
    const size_t budget = 8 * children_.size() + 64;
    size_t shifts = 0;
    // Every child's place is noted as it is put down (the list is in the caches now, not later).
    if (!children_.empty()) children_[0]->placeInParent_ = 0;
    for (size_t i = 1; i < children_.size(); ++i) {
        Node* moving = children_[i];
        size_t j = i;
        while (j > 0 && before(moving, children_[j - 1])) {
            children_[j] = children_[j - 1];
            children_[j]->placeInParent_ = j;
            --j;
            if (++shifts > budget) {
                // The moving child is held outside the list during the shifts. It must fill the
                // gap before std::sort, or it would be lost and its neighbour listed twice.
                children_[j] = moving;
                std::sort(children_.begin(), children_.end(), before);
                for (size_t k = 0; k < children_.size(); ++k) children_[k]->placeInParent_ = k;
                return;
            }
        }
        children_[j] = moving;
        moving->placeInParent_ = j;
    }
}

Node* Node::getChildByTag(int tag) const {
    // Sorting makes the answer definite when tags repeat, the child earliest in draw order, and
    // leaves no null holes for the loop to meet.
    sortAllChildren();
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

void Node::setPosition(const Vec2& position) { position_ = position; }

void Node::setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }

Vec2 Node::getAnchorPointInPoints() const {
    const Size& size = getContentSize();
    return {anchorPoint_.x * size.width, anchorPoint_.y * size.height};
}

void Node::setContentSize(const Size& size) { contentSize_ = size; }

void Node::bringContentUpToDate() const {
    // Cleared before the layout, so a layOutContent that reads the size gets the stored value
    // instead of coming back here without end.
    contentStale_ = false;
    // Laying out is no change a reader could see: the size is what it would have been all along.
    const_cast<Node*>(this)->layOutContent();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

void Node::setScaleX(float s) { scaleX_ = s; }
void Node::setScaleY(float s) { scaleY_ = s; }

void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }

Rect Node::getBoundingBox() const {
    const Size& size = getContentSize();
    return getNodeToParentTransform().applyToRect({0, 0, size.width, size.height});
}

Affine Node::getNodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    float x = position_.x;
    float y = position_.y;
    if (ignoreAnchorPointForPosition_) {
        x += anchor.x;
        y += anchor.y;
    }
    // Translate to the position, scale about the anchor.
    return {scaleX_, 0.0f, 0.0f, scaleY_, x - anchor.x * scaleX_, y - anchor.y * scaleY_};
}

Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    // Ancestors multiply from the left, so a point goes through this node's own transform first
    // and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

void Node::onEnter() {
    running_ = true;
    Director* director = Director::getInstance();
    director->getScheduler()->resumeTarget(this);
    director->getActionManager()->resumeTarget(this);
    // Index loop: an enter hook may add children.
    sortAllChildren();
    for (size_t i = 0; i < children_.size(); ++i) {
        if (Node* child = children_[i]) child->onEnter();  // a hook may remove a sibling
    }
}

void Node::onExit() {
    Director* director = Director::getInstance();
    // Pausing keeps what is registered, so a node removed without cleanup can resume it on
    // entering again.
    director->getScheduler()->pauseTarget(this);
    director->getActionManager()->pauseTarget(this);
    running_ = false;
    sortAllChildren();
    for (size_t i = 0; i < children_.size(); ++i) {
        if (Node* child = children_[i]) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    sortAllChildren();
    for (size_t i = 0; i < children_.size(); ++i) {
        if (Node* child = children_[i]) child->cleanup();
    }
}

void Node::visit(Renderer& renderer, const Affine& parentTransform, std::uint8_t parentOpacity) {
    if (!visible_) return;
    // Returning here leaves displayedOpacity_ as it was and the children unsorted, so neither may
    // be taken as fresh in a run that discards pictures.
    if (renderer.discardsPictures() && drawEffectsInSubtree_ == 0) return;
    sortAllChildren();
    const Affine transform = parentTransform * getNodeToParentTransform();
    // Computed as int, so the product does not overflow a byte: 128 under 128 gives 16384 / 255,
    // cut to 64.
    displayedOpacity_ = static_cast<std::uint8_t>(opacity_ * parentOpacity / 255);
    // Without cascading the children start again from 255, whatever the ancestors' opacity.
    const std::uint8_t childOpacity = cascadeOpacity_ ? displayedOpacity_ : 255;

    // Holes only if a child's visit removed a sibling.
    size_t i = 0;
    for (; i < children_.size(); ++i) {
        Node* child = children_[i];
        // Leaves i on the first child not yet drawn: z-orders -2, -1, 0, 5 draw two children, then
        // this node, then the other two.
        if (child && child->localZOrder_ >= 0) break;
        if (child) child->visit(renderer, transform, childOpacity);
    }
    draw(renderer, transform);
    for (; i < children_.size(); ++i) {
        if (Node* child = children_[i]) child->visit(renderer, transform, childOpacity);
    }
}

Action* Node::runAction(Action* action) {
    assert(action);
    // On a node that is not running the action starts paused and waits for onEnter to resume it.
    Director::getInstance()->getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }

// This node is not passed on, unlike in the calls that go by tag: the action alone says what to
// stop.
void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval, unsigned repeat,
                    float delay, int priority) {
    // As with actions, the !running_ argument makes a schedule on a node outside the running scene
    // wait for onEnter.
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, key, interval, repeat, delay,
                                                      !running_, priority);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key, int priority) {
    // Repeat 0 means no call after the first, so the delay alone decides when it runs.
    schedule(std::move(callback), key, 0.0f, 0, delay, priority);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

}  // namespace engine
