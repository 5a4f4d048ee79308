/*
 * Keeps input events in a map keyed by frame and replays them through the director's dispatchers.
 * Taps and drags are broken down into plain touch events when they are added, so delivery knows
 * only basic events. deliver() looks up exactly the frame it is given, so it has to be called for
 * each frame that holds input.
 */
#include "engine/input/InputScript.h"

#include "engine/platform/Application.h"
#include "engine/scene/Director.h"

namespace engine {

void InputScript::touches(int frame, Phase phase, const std::vector<TouchDispatcher::TouchPoint>& points) {
    Event event;
    event.phase = phase;
    event.points = points;
    // The event keeps the default kind, Touch. Indexing creates the frame's list on first use, and
    // appending keeps the order in which events were added.
    events_[frame].push_back(std::move(event));
}

void InputScript::tap(int frame, const Vec2& point, int id) {
    touchBegan(frame, id, point);
    touchEnded(frame + 1, id, point);
}

void InputScript::drag(int frame, const Vec2& from, const Vec2& to, int steps, int id) {
    touchBegan(frame, id, from);
    for (int i = 1; i <= steps; ++i) {
        // Counting from 1 makes the last move land exactly on `to`. A drag at frame 200 from x =
        // 100 to x = 200 in 4 steps moves to 125, 150, 175 and 200 at frames 201 to 204 and lifts
        // at frame 205.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        touchMoved(frame + i, id, from + (to - from) * t);
    }
    touchEnded(frame + steps + 1, id, to);
}

void InputScript::key(int frame, Key key) {
    Event event;
    event.kind = Kind::Key;
    event.key = key;
    events_[frame].push_back(std::move(event));
}

void InputScript::wheel(int frame, float notches, const Vec2& point) {
    Event event;
    event.kind = Kind::Wheel;
    event.notches = notches;
    // The pointer travels as a single point; its id of 0 is a filler, as delivery reads only the
    // location.
    event.points = {{0, point}};
    events_[frame].push_back(std::move(event));
}

void InputScript::mouseButton(int frame, ButtonAction action, MouseButton button, const Vec2& point,
                              const Vec2& delta) {
    Event event;
    event.kind = Kind::Button;
    event.buttonAction = action;
    event.button = button;
    event.points = {{0, point}};
    event.delta = delta;
    events_[frame].push_back(std::move(event));
}

void InputScript::close(int frame) {
    Event event;
    event.kind = Kind::Close;
    events_[frame].push_back(std::move(event));
}

void InputScript::deliver(int frame) {
    const auto it = events_.find(frame);
    if (it == events_.end()) return;
    // Taken out first: a handler may add input for later frames while this runs.
    const std::vector<Event> due = std::move(it->second);
    events_.erase(it);
    Director* director = Director::getInstance();
    TouchDispatcher* dispatcher = director->getTouchDispatcher();
    for (const Event& event : due) {
        switch (event.kind) {
            case Kind::Key: director->getDesktopInput()->keyPressed(event.key); break;
            case Kind::Wheel: director->getDesktopInput()->mouseWheel(event.notches, event.points[0].location); break;
            case Kind::Button: {
                DesktopInputDispatcher* desktop = director->getDesktopInput();
                const Vec2& point = event.points[0].location;
                switch (event.buttonAction) {
                    case ButtonAction::Down: desktop->mouseButtonDown(event.button, point); break;
                    case ButtonAction::Drag: desktop->mouseDragged(event.button, point, event.delta); break;
                    case ButtonAction::Up: desktop->mouseButtonUp(event.button, point); break;
                }
                break;
            }
            case Kind::Close:
                // The application is told before the quit is requested, and there may be no
                // application at all. The loop goes on afterwards, so events added after the close
                // for this same frame are still delivered.
                if (Application* application = Application::getInstance()) application->applicationWindowClosed();
                director->requestQuit();
                break;
            case Kind::Touch:
                switch (event.phase) {
                    case Phase::Began: dispatcher->touchesBegan(event.points); break;
                    case Phase::Moved: dispatcher->touchesMoved(event.points); break;
                    case Phase::Ended: dispatcher->touchesEnded(event.points); break;
                    case Phase::Cancelled: dispatcher->touchesCancelled(event.points); break;
                }
                break;
        }
    }
}

}  // namespace engine
