/*
 * Passes each mouse or key event to the observer, if one is set, and then to the registered
 * handlers in the order they were added. Handlers may add or remove themselves or others from
 * inside a callback.
 */
#include "engine/input/DesktopInput.h"

#include <algorithm>

#include "engine/scene/Director.h"

namespace engine {

DesktopInputHandler::~DesktopInputHandler() {
    // Handlers may outlive the director, so this asks for an existing one instead of
    // getInstance(). Only the handler list is cleaned here: an observer has to be reset through
    // setObserver before it is destroyed.
    if (Director* director = Director::getInstanceIfExists()) director->getDesktopInput()->removeHandler(this);
}

void DesktopInputDispatcher::addHandler(DesktopInputHandler* handler) {
    // A handler added twice keeps its first place and gets each event once.
    if (std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end()) handlers_.push_back(handler);
}

void DesktopInputDispatcher::removeHandler(const DesktopInputHandler* handler) {
    // The slot is nulled, not erased, because each() may be walking the list by index.
    std::replace(handlers_.begin(), handlers_.end(), const_cast<DesktopInputHandler*>(handler),
                 static_cast<DesktopInputHandler*>(nullptr));
}

template <class Call>
void DesktopInputDispatcher::each(Call call) {
    // Handlers removed during the call leave a null slot; those added wait for the next event.
    if (observer_) call(*observer_);
    // The count is fixed before the first call, and slots are reached by index because a push_back
    // from a callback may reallocate the vector.
    const size_t count = handlers_.size();
    for (size_t i = 0; i < count; ++i) {
        if (handlers_[i]) call(*handlers_[i]);
    }
    std::erase(handlers_, nullptr);
}

void DesktopInputDispatcher::mouseWheel(float notches, const Vec2& point) {
    each([&](DesktopInputHandler& h) { h.onMouseWheel(notches, point); });
}

void DesktopInputDispatcher::keyPressed(Key key) {
    each([&](DesktopInputHandler& h) { h.onKeyPressed(key); });
}

void DesktopInputDispatcher::mouseButtonDown(MouseButton button, const Vec2& point) {
    each([&](DesktopInputHandler& h) { h.onMouseButtonDown(button, point); });
}

void DesktopInputDispatcher::mouseDragged(MouseButton button, const Vec2& point, const Vec2& delta) {
    each([&](DesktopInputHandler& h) { h.onMouseDragged(button, point, delta); });
}

void DesktopInputDispatcher::mouseButtonUp(MouseButton button, const Vec2& point) {
    each([&](DesktopInputHandler& h) { h.onMouseButtonUp(button, point); });
}

}  // namespace engine
