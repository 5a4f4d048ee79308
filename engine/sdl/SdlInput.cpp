/*
 * Translates SDL events into design-space touches, drags, wheel turns and keys for the director's
 * dispatchers. Mouse and key events are passed on at once, while finger moves only update the
 * stored positions until endOfEvents sends them. The caller therefore has to call endOfEvents
 * after each batch of handle calls, or moves stay pending until a finger lifts. Presses that start
 * on the letterbox borders are dropped, and so is whatever follows from them.
 */
#include "engine/sdl/SdlInput.h"

#include <vector>

#include "engine/input/DesktopInput.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
// Finger ids count up from 1, so the mouse's touch cannot be confused with a real finger.
constexpr int kMouseTouchId = 0;

TouchDispatcher& touches() { return *Director::getInstance()->getTouchDispatcher(); }
DesktopInputDispatcher& desktop() { return *Director::getInstance()->getDesktopInput(); }

Key keyFor(SDL_Keycode code, Uint16 modifiers) {
    switch (code) {
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_PLUS:
        // On many layouts plus is the shifted equals key, so the bare key counts as well.
        case SDLK_EQUALS:
        case SDLK_KP_PLUS: return Key::Plus;
        case SDLK_MINUS:
        case SDLK_KP_MINUS: return Key::Minus;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_1:
        case SDLK_KP_1: return Key::Digit1;
        case SDLK_2:
        case SDLK_KP_2: return Key::Digit2;
        case SDLK_3:
        case SDLK_KP_3: return Key::Digit3;
        case SDLK_w: return Key::W;
        case SDLK_a: return Key::A;
        case SDLK_s: return Key::S;
        case SDLK_d: return Key::D;
        case SDLK_m: return Key::M;
        case SDLK_n: return Key::N;
        case SDLK_F1: return Key::F1;
        case SDLK_PAUSE: return Key::Pause;
        case SDLK_QUESTION: return Key::Question;
        // "?" is shift and "/" on most layouts.
        case SDLK_SLASH: return (modifiers & KMOD_SHIFT) ? Key::Question : Key::Other;
        default: return Key::Other;
    }
}

bool isDragButton(Uint8 button) { return button == SDL_BUTTON_RIGHT || button == SDL_BUTTON_MIDDLE; }
// Anything but the right button becomes Middle, so callers pass only buttons that isDragButton
// accepts.
MouseButton buttonFor(int sdlButton) { return sdlButton == SDL_BUTTON_RIGHT ? MouseButton::Right : MouseButton::Middle; }
}  // namespace

SdlInput::SdlInput(const Letterbox& box, const Size& windowPoints) : box_(box), window_(windowPoints) {}

Vec2 SdlInput::windowToDesign(float x, float y) const {
    // The letterbox is in output pixels; window points may be fewer on a high-DPI screen.
    const float sx = window_.width > 0 ? box_.output.width / window_.width : 1.0f;
    const float sy = window_.height > 0 ? box_.output.height / window_.height : 1.0f;
    // With an 800-point window and a 1600-pixel output, sx is 2, so mouse x 100 becomes output x
    // 200 before the letterbox is undone.
    return box_.toDesign({x * sx, y * sy});
}

bool SdlInput::isInDesignArea(const Vec2& p) const {
    // The edges count as inside.
    return p.x >= 0 && p.y >= 0 && p.x <= box_.design.width && p.y <= box_.design.height;
}

// SDL gives finger positions as fractions of the window from 0 to 1, so they scale straight to
// output pixels and the window size in points is not needed.
Vec2 SdlInput::fingerToDesign(float nx, float ny) const {
    return box_.toDesign({nx * box_.output.width, ny * box_.output.height});
}

bool SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;  // fingers arrive on their own
            // A press on the borders reaches nothing; a drag begun inside may go on over them.
            if (!isInDesignArea(windowToDesign(event.button.x, event.button.y))) return true;
            if (event.button.button == SDL_BUTTON_LEFT && !leftDown_) {
                // The flag pairs each touchesBegan with one touchesEnded, and lets moves through
                // only in between.
                leftDown_ = true;
                touches().touchesBegan({{kMouseTouchId, windowToDesign(event.button.x, event.button.y)}});
            } else if (isDragButton(event.button.button) && dragButton_ == 0) {
                // One drag runs at a time: pressing the middle button during a right drag is
                // ignored, and its release later does not match dragButton_.
                dragButton_ = event.button.button;
                dragLast_ = windowToDesign(event.button.x, event.button.y);
                desktop().mouseButtonDown(buttonFor(dragButton_), dragLast_);
            }
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            // There is no area check here, so a touch that began inside can report points beyond
            // the design area.
            if (leftDown_) touches().touchesMoved({{kMouseTouchId, windowToDesign(event.motion.x, event.motion.y)}});
            if (dragButton_ != 0) {
                const Vec2 point = windowToDesign(event.motion.x, event.motion.y);
                desktop().mouseDragged(buttonFor(dragButton_), point, point - dragLast_);
                // The next delta starts from here, so the deltas of a drag add up to its whole
                // movement.
                dragLast_ = point;
            }
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            if (event.button.button == SDL_BUTTON_LEFT && leftDown_) {
                leftDown_ = false;
                touches().touchesEnded({{kMouseTouchId, windowToDesign(event.button.x, event.button.y)}});
            } else if (event.button.button == dragButton_) {
                desktop().mouseButtonUp(buttonFor(dragButton_), windowToDesign(event.button.x, event.button.y));
                // Cleared only after the call above, which still needs the button.
                dragButton_ = 0;
            }
            return true;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            // The wheel's place is taken from SDL's current mouse position, in window points.
            SDL_GetMouseState(&x, &y);
            // A flipped wheel reports the opposite sign: preciseY 1 becomes -1 notch. Fractions of
            // a notch are kept.
            const float notches = event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            const Vec2 point = windowToDesign(static_cast<float>(x), static_cast<float>(y));
            if (isInDesignArea(point)) desktop().mouseWheel(notches, point);
            return true;
        }
        case SDL_KEYDOWN:
            // Repeats from a held key are swallowed, so one press gives one keyPressed.
            if (event.key.repeat == 0) desktop().keyPressed(keyFor(event.key.keysym.sym, event.key.keysym.mod));
            return true;
        case SDL_FINGERDOWN: {
            const Vec2 point = fingerToDesign(event.tfinger.x, event.tfinger.y);
            // A finger that lands on the border is never stored, so its later moves and lift find
            // no entry and do nothing.
            if (!isInDesignArea(point)) return true;
            const int id = nextTouchId_++;
            fingers_[event.tfinger.fingerId] = {id, point};
            touches().touchesBegan({{id, point}});
            return true;
        }
        case SDL_FINGERMOTION: {
            auto it = fingers_.find(event.tfinger.fingerId);
            if (it != fingers_.end()) {
                // Only the newest position is kept: several moves of one finger in a batch become
                // one.
                it->second.second = fingerToDesign(event.tfinger.x, event.tfinger.y);
                fingersMoved_ = true;
            }
            return true;
        }
        case SDL_FINGERUP: {
            endOfEvents();  // moves before the lift go out first
            auto it = fingers_.find(event.tfinger.fingerId);
            if (it != fingers_.end()) {
                // The id is copied first because erasing invalidates the iterator.
                const int id = it->second.first;
                fingers_.erase(it);
                touches().touchesEnded({{id, fingerToDesign(event.tfinger.x, event.tfinger.y)}});
            }
            return true;
        }
        default: return false;
    }
}

void SdlInput::endOfEvents() {
    if (!fingersMoved_) return;
    fingersMoved_ = false;
    std::vector<TouchDispatcher::TouchPoint> points;
    // Fingers that did not move are sent too, at their last known point.
    for (const auto& [finger, touch] : fingers_) points.push_back({touch.first, touch.second});
    touches().touchesMoved(points);
}

}  // namespace engine
