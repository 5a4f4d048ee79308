/*
 * Steps the actions of many nodes once per frame while letting those actions add and remove others
 * from inside their own steps. Each node with actions points to one heap element holding its list,
 * and the manager retains both the node and the actions. A removal only empties a slot, so the
 * indices of a running loop stay valid; compact and compactAll close the gaps and free elements
 * left without actions, once no step is running.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

// The node itself carries the pointer, so there is no search. A null target gives null, which also
// covers removeAction on an action that was never started.
ActionTarget* ActionManager::find(const Node* target) { return target ? target->actionTarget_ : nullptr; }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    ActionTarget* element = find(target);
    if (!element) {
        element = new ActionTarget();
        element->target = target;
        // Only the action that creates the element decides this; later ones join the target in
        // whatever state it is in.
        element->paused = paused;
        element->slot = elements_.size();
        target->retain();
        elements_.push_back(element);
        target->actionTarget_ = element;
    }
    action->retain();
    action->running_ = true;
    element->actions.push_back(action);
    ++element->live;
    // dropSlot asks the same question again to undo this count, so an action's answer must not
    // change while it is in the list.
    if (action->onlyAnimatesForever()) ++element->animating;
    // Comes last, so that the lists and counts are already complete if starting the action calls
    // back into the manager.
    action->startWithTarget(target);
}

void ActionManager::dropSlot(ActionTarget& element, size_t index) {
    Action* action = element.actions[index];
    element.actions[index] = nullptr;
    action->running_ = false;
    --element.live;
    if (action->onlyAnimatesForever()) --element.animating;
    // The flag puts an element into holed_ once, however many of its slots are emptied before the
    // next compaction.
    if (!element.holes) {
        element.holes = true;
        element.holedSlot = holed_.size();
        holed_.push_back(&element);
    }
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    ActionTarget* element = find(action->getTarget());
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] == action) {
            dropSlot(*element, i);
            break;
        }
    }
    compact(element);
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    ActionTarget* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        // Slots emptied during a running step are still in the list as nulls. Only the first match
        // in the order of adding is removed.
        if (element->actions[i] && element->actions[i]->getTag() == tag) {
            dropSlot(*element, i);
            break;
        }
    }
    compact(element);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    ActionTarget* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i]) dropSlot(*element, i);
    }
    compact(element);
}

void ActionManager::removeAllActions() {
    for (ActionTarget* element : elements_) {
        if (!element) continue;
        for (size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i]) dropSlot(*element, i);
        }
    }
    compactAll();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    ActionTarget* element = find(target);
    if (!element) return nullptr;
    for (Action* action : element->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    ActionTarget* element = find(target);
    if (!element) return 0;
    // Filled slots are counted, so the actions of a paused target are included.
    return static_cast<size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                             [](const Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(const Node* target) {
    // Does nothing for a node without actions. The flag is read before a target's list is stepped,
    // so an action that pauses its own target does not hold back the rest of that list in the same
    // frame.
    if (ActionTarget* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (ActionTarget* element = find(target)) element->paused = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Targets and actions added during the frame start stepping in the next frame.
    const size_t elementCount = elements_.size();
    for (size_t e = 0; e < elementCount; ++e) {
        ActionTarget* element = elements_[e];
        // An element freed between frames leaves a null here until compactAll closes the list.
        if (!element || element->paused) continue;
        // With 3 live actions that are all endless animations the target is skipped whole; with 2
        // of 3, stepElement passes over those two.
        if (picturesUnseen_ && element->animating == element->live) continue;  // nothing to see
        stepElement(*element, dt);
    }
    updating_ = false;
    compactAll();
}

void ActionManager::updateTarget(const Node* target, float dt) {
    ActionTarget* element = find(target);
    // A call from inside a step is ignored, since the end of a nested run would clear updating_
    // and compact lists the outer loop is still walking.
    if (!element || element->paused || updating_) return;
    updating_ = true;
    stepElement(*element, dt);
    updating_ = false;
    compactAll();
}

void ActionManager::stepElement(ActionTarget& element, float dt) {
    const size_t actionCount = element.actions.size();
    for (size_t i = 0; i < actionCount; ++i) {
        Action* action = element.actions[i];
        if (!action || (picturesUnseen_ && action->onlyAnimatesForever())) continue;
        action->retain();  // a step may stop its own action
        action->step(dt);
        // A step that removed its own action has emptied the slot, and then neither stop() nor a
        // second drop may follow.
        if (element.actions[i] == action && action->isDone()) {
            action->stop();
            // stop() may have run callbacks that removed the action already
            if (element.actions[i] == action) dropSlot(element, i);
        }
        action->release();
    }
}

void ActionManager::compact(ActionTarget* element) {
    if (updating_ || !element->holes) return;
    std::erase(element->actions, nullptr);
    element->holes = false;
    // Emptied, not erased, so the other elements' holedSlot and the loop in compactAll stay right.
    holed_[element->holedSlot] = nullptr;
    if (!element->actions.empty()) return;
    // Cleared before the release below, so that a destructor removing its node's actions finds no
    // element instead of the deleted one.
    element->target->actionTarget_ = nullptr;
    elements_[element->slot] = nullptr;
    elementHoles_ = true;
    Node* target = element->target;
    delete element;
    // Released last: the target's destructor may come back here.
    target->release();
}

void ActionManager::compactAll() {
    // Compacting may release a target whose destructor removes more actions (growing the list).
    for (size_t h = 0; h < holed_.size(); ++h) {
        if (holed_[h]) compact(holed_[h]);
    }
    holed_.clear();
    if (!elementHoles_) return;
    size_t kept = 0;
    for (ActionTarget* element : elements_) {
        if (!element) continue;
        // Survivors move down in their old order and learn their new place: A, null, C becomes A,
        // C, and C's slot goes from 2 to 1. The write position never passes the read position, so
        // this works in place.
        element->slot = kept;
        elements_[kept++] = element;
    }
    elements_.resize(kept);
    elementHoles_ = false;
}

}  // namespace engine
