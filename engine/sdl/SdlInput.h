#pragma once
// Turns SDL's mouse, finger, wheel and key events into the engine's touches and desktop input.
// The left mouse button is one finger (touch id 0); real fingers keep their own ids, and their
// moves within one batch of events go out as one event with every finger down, so two-finger
// gestures see both fingers together.

#include <SDL.h>

#include <map>

#include "engine/sdl/Letterbox.h"

namespace engine {

class SdlInput {
public:
    // `box` maps window points to design space; it must outlive this object.
    explicit SdlInput(const Letterbox& box, const Size& windowPoints);
    void setWindowSize(const Size& windowPoints) { window_ = windowPoints; }

    // Returns true when the event was input (and was handled).
    bool handle(const SDL_Event& event);
    // Sends the finger moves gathered since the last call.
    void endOfEvents();

private:
    Vec2 windowToDesign(float x, float y) const;
    Vec2 fingerToDesign(float nx, float ny) const;
    bool isInDesignArea(const Vec2& designPoint) const;

    const Letterbox& box_;
    Size window_;
    bool leftDown_ = false;
    int dragButton_ = 0;  // SDL button of a right/middle drag in progress, 0 when none
    Vec2 dragLast_;
    std::map<SDL_FingerID, std::pair<int, Vec2>> fingers_;  // finger -> (touch id, design point)
    bool fingersMoved_ = false;
    int nextTouchId_ = 1;
};

}  // namespace engine
