#pragma once
// Hands touch events to the handlers. Targeted handlers come first, by priority (a lower number
// first; equal priorities in registration order); a swallowing handler that claims a touch keeps
// it from every handler after it. Standard handlers then get what is left, by the same order.
// Handlers added or removed during an event take effect after it.

#include <cstddef>
#include <map>
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

class TouchDispatcher {
public:
    struct TouchPoint {
        int id;
        Vec2 location;
    };

    void addTargetedHandler(TargetedTouchHandler* handler, int priority, bool swallowsTouches);
    void addStandardHandler(StandardTouchHandler* handler, int priority);
    // A handler is known by the address of its handler part, which in a class with several bases
    // is not the object's own address: these overloads convert a derived pointer correctly.
    void removeHandler(const TargetedTouchHandler* handler) { removeHandler(static_cast<const void*>(handler)); }
    void removeHandler(const StandardTouchHandler* handler) { removeHandler(static_cast<const void*>(handler)); }
    void removeAllHandlers();
    // By the address of the handler part, as for removeHandler.
    bool hasHandler(const void* handler) const;

    // While disabled (during a scene fade) events are dropped.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void touchesBegan(const std::vector<TouchPoint>& points);
    void touchesMoved(const std::vector<TouchPoint>& points);
    void touchesEnded(const std::vector<TouchPoint>& points);
    void touchesCancelled(const std::vector<TouchPoint>& points);

    // Fingers currently down.
    std::size_t getActiveTouchCount() const { return touches_.size(); }

private:
    void removeHandler(const void* handler);
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Entry {
        TargetedTouchHandler* targeted = nullptr;
        StandardTouchHandler* standard = nullptr;
        int priority = 0;
        bool swallows = false;
        unsigned order = 0;
        std::vector<int> claimed;  // touch ids this targeted handler follows
        bool removed = false;
    };
    void dispatch(Phase phase, const std::vector<TouchPoint>& points);
    void insert(Entry entry);
    void applyPending();

    std::vector<Entry> entries_;  // sorted by (priority, order)
    std::vector<Entry> pendingAdds_;
    std::map<int, Touch> touches_;
    unsigned nextOrder_ = 0;
    bool enabled_ = true;
    bool dispatching_ = false;
};

}  // namespace engine
