/*
 * Routes touch events to handlers in two passes: targeted handlers first, then standard ones with
 * the touches nobody swallowed, whatever the priorities of the two kinds. Within a pass the lower
 * priority number goes first, and equal ones go in order of registration. A record per finger id
 * lives from its begin to its end and carries its positions between events. While an event is
 * going out the handler list keeps its shape: removals only mark entries, additions wait, and
 * applyPending() settles both.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/scene/Director.h"

namespace engine {

namespace {
template <class Handler>
void forgetHandler(const Handler* handler) {
    // A handler may be destroyed after the director, in which case there is no list left to leave.
    if (Director* director = Director::getInstanceIfExists()) director->getTouchDispatcher()->removeHandler(handler);
}
}  // namespace

TargetedTouchHandler::~TargetedTouchHandler() { forgetHandler(this); }
StandardTouchHandler::~StandardTouchHandler() { forgetHandler(this); }

void TouchDispatcher::addTargetedHandler(TargetedTouchHandler* handler, int priority, bool swallowsTouches) {
    Entry entry;
    entry.targeted = handler;
    entry.priority = priority;
    entry.swallows = swallowsTouches;
    insert(std::move(entry));
}

void TouchDispatcher::addStandardHandler(StandardTouchHandler* handler, int priority) {
    Entry entry;
    entry.standard = handler;
    entry.priority = priority;
    insert(std::move(entry));
}

void TouchDispatcher::insert(Entry entry) {
    const void* handler = entry.targeted ? static_cast<const void*>(entry.targeted) : entry.standard;
    // Registering a handler again changes nothing, not even its priority. An entry marked as
    // removed does not count, so a handler can leave and come back within one event.
    if (hasHandler(handler)) return;
    entry.order = nextOrder_++;
    // Inserting now would shift or reallocate the entries that dispatch() is iterating over.
    if (dispatching_) {
        pendingAdds_.push_back(std::move(entry));
        return;
    }
    auto before = [](const Entry& a, const Entry& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    };
    // `order` breaks ties: with priorities 0, 0 and 5 present, a new 0 goes third, before the 5.
    entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), entry, before), std::move(entry));
}

// Compares addresses, so the pointer must be the one to the handler base that was registered. For
// an object with several bases, a pointer to the whole object may differ from it.
void TouchDispatcher::removeHandler(const void* handler) {
    auto matches = [handler](const Entry& e) {
        return static_cast<const void*>(e.targeted) == handler || static_cast<const void*>(e.standard) == handler;
    };
    std::erase_if(pendingAdds_, matches);
    for (Entry& entry : entries_) {
        if (matches(entry)) entry.removed = true;
    }
    // During an event the marked entries stay until applyPending(), since erasing would invalidate
    // the loops in dispatch().
    if (!dispatching_) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void TouchDispatcher::removeAllHandlers() {
    pendingAdds_.clear();
    for (Entry& entry : entries_) entry.removed = true;
    // The touch records are left alone during an event because dispatch() still holds pointers to
    // them.
    if (!dispatching_) {
        entries_.clear();
        touches_.clear();
    }
}

bool TouchDispatcher::hasHandler(const void* handler) const {
    auto matches = [handler](const Entry& e) {
        return !e.removed &&
               (static_cast<const void*>(e.targeted) == handler || static_cast<const void*>(e.standard) == handler);
    };
    return std::any_of(entries_.begin(), entries_.end(), matches) ||
           std::any_of(pendingAdds_.begin(), pendingAdds_.end(), matches);
}

void TouchDispatcher::touchesBegan(const std::vector<TouchPoint>& points) { dispatch(Phase::Began, points); }
void TouchDispatcher::touchesMoved(const std::vector<TouchPoint>& points) { dispatch(Phase::Moved, points); }
void TouchDispatcher::touchesEnded(const std::vector<TouchPoint>& points) { dispatch(Phase::Ended, points); }
void TouchDispatcher::touchesCancelled(const std::vector<TouchPoint>& points) { dispatch(Phase::Cancelled, points); }

void TouchDispatcher::dispatch(Phase phase, const std::vector<TouchPoint>& points) {
    if (!enabled_ || points.empty()) return;

    // Bring the touch records up to date.
    std::vector<Touch*> touches;
    for (const TouchPoint& p : points) {
        auto it = touches_.find(p.id);
        // Only a begin creates a record, or restarts one whose id is still known. Moves and ends
        // of an unknown id are dropped, for example for a finger that was down when the handlers
        // were cleared.
        if (phase == Phase::Began) {
            Touch& t = touches_[p.id];
            t.id_ = p.id;
            t.location_ = t.previous_ = t.start_ = p.location;
            touches.push_back(&t);
        } else if (it != touches_.end()) {
            it->second.previous_ = it->second.location_;
            it->second.location_ = p.location;
            touches.push_back(&it->second);
        }
    }
    if (touches.empty()) return;

    dispatching_ = true;
    // A working copy: swallowed touches leave it, while `touches` stays complete for the cleanup
    // at the end.
    std::vector<Touch*> remaining = touches;
    for (Entry& entry : entries_) {
        if (entry.removed || !entry.targeted) continue;
        for (auto it = remaining.begin(); it != remaining.end();) {
            Touch* touch = *it;
            bool claimed = false;
            if (phase == Phase::Began) {
                claimed = entry.targeted->onTouchBegan(touch);
                // A claim is stored by id, and later phases of that touch reach this handler only
                // if the id is listed.
                if (claimed && !entry.removed) entry.claimed.push_back(touch->getId());
            } else if (std::find(entry.claimed.begin(), entry.claimed.end(), touch->getId()) != entry.claimed.end()) {
                claimed = true;
                if (phase == Phase::Moved) {
                    entry.targeted->onTouchMoved(touch);
                } else {
                    // The claim ends with the touch, so a later finger with the same id must be
                    // claimed afresh.
                    std::erase(entry.claimed, touch->getId());
                    if (phase == Phase::Ended) {
                        entry.targeted->onTouchEnded(touch);
                    } else {
                        entry.targeted->onTouchCancelled(touch);
                    }
                }
            }
            if (entry.removed) break;  // the handler removed itself: it gets nothing more
            // A claim without swallowing leaves the touch in the list for the handlers that
            // follow.
            it = (claimed && entry.swallows) ? remaining.erase(it) : it + 1;
        }
        if (remaining.empty()) break;
    }
    if (!remaining.empty()) {
        for (Entry& entry : entries_) {
            if (entry.removed || !entry.standard) continue;
            switch (phase) {
                case Phase::Began: entry.standard->onTouchesBegan(remaining); break;
                case Phase::Moved: entry.standard->onTouchesMoved(remaining); break;
                case Phase::Ended: entry.standard->onTouchesEnded(remaining); break;
                case Phase::Cancelled: entry.standard->onTouchesCancelled(remaining); break;
            }
        }
    }
    // Has to be cleared before applyPending(), or insert() would put the waiting handlers back in
    // the queue.
    dispatching_ = false;

    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        // The records go only now, because the handlers were given pointers to them.
        for (const Touch* touch : touches) touches_.erase(touch->getId());
    }
    applyPending();
}

void TouchDispatcher::applyPending() {
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    std::vector<Entry> adds;
    // The queue is emptied before inserting because insert() looks for duplicates in it too and
    // would refuse every waiting handler. Each gets a new order number here, in the sequence in
    // which they were added.
    adds.swap(pendingAdds_);
    for (Entry& entry : adds) insert(std::move(entry));
}

}  // namespace engine
