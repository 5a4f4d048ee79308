/*
 * Turns touch callbacks into one record per kind of gesture, which a subclass reads in its update.
 * Drawing then wipes them, so a gesture is seen only by updates that run between its callback and
 * the next draw. The finger count decides whether a touch begins, pans or ends a gesture. The
 * layer also keeps its own list of children beside the engine's, so adding and removing must go
 * through both.
 */
#include "world/InputBaseLayer.h"

namespace {
// Below this change of finger distance two fingers count as standing still.
constexpr float kSpreadThreshold = 0.1f;
}  // namespace

bool InputBaseLayer::init() {
    if (!engine::XTLayer::init()) return false;
    // Drawing ends the frame's gestures, also in runs that show nothing.
    setDrawHasEffects(true);
    fingerCount = 0;
    clearAllRecord();
    return true;
}

void InputBaseLayer::clearAllRecord() {
    for (int i = 0; i < INPUT_RECORD_NUM; ++i) clearRecord(i);
}

void InputBaseLayer::setPoint(int index, const engine::Vec2& point) {
    records[index].set = true;
    records[index].first = point;
}

void InputBaseLayer::xtTouchesBegan(const std::vector<engine::Touch*>& touches) {
    // Tested before the count grows, so only the first finger down sets the starting point.
    if (fingerCount <= 0) setPoint(INPUT_TOUCH_BEGIN, touches.front()->getLocation());
    fingerCount += static_cast<int>(touches.size());
}

void InputBaseLayer::xtTouchesMoved(const std::vector<engine::Touch*>& touches) {
    // One moving finger while another rests on the screen matches neither branch, so it does not
    // pan in the middle of a two-finger gesture.
    if (touches.size() == 1 && fingerCount <= 1) {
        const engine::Touch& t = *touches.front();
        Record& move = records[INPUT_MOVE];
        move.set = true;
        move.first = t.getDelta();
        move.second = t.getLocation();
        move.values[0] = t.getDelta().length();
    } else if (touches.size() >= 2) {
        const engine::Touch& a = *touches[0];
        const engine::Touch& b = *touches[1];
        // Fingers going from 100 to 112 points apart give +12, a spread; the way back gives -12, a
        // pinch, and the record keeps the sign.
        const float change = a.getLocation().distance(b.getLocation()) -
                             a.getPreviousLocation().distance(b.getPreviousLocation());
        const int index = change > kSpreadThreshold ? INPUT_SPREAD : change < -kSpreadThreshold ? INPUT_PINCH : -1;
        if (index >= 0) {
            Record& r = records[index];
            r.set = true;
            r.values[0] = change;
            r.first = (a.getLocation() + b.getLocation()) * 0.5f;
        }
    }
}

void InputBaseLayer::xtTouchesEnded(const std::vector<engine::Touch*>& touches) {
    fingerCount -= static_cast<int>(touches.size());
    // Only the last finger lifted counts as a release; the reset below also brings a negative
    // count back to zero.
    if (fingerCount > 0) return;
    fingerCount = 0;
    clearRecord(INPUT_TOUCH_BEGIN);
    // A move left from the same frame would hide the release from a reader that tests moves first,
    // as GameSpriteLayer does.
    clearRecord(INPUT_MOVE);
    setPoint(INPUT_RELEASE, touches.front()->getLocation());
}

void InputBaseLayer::xtTapGesture(const engine::Vec2& point) { setPoint(INPUT_TAP, point); }
void InputBaseLayer::xtDoubleTapGesture(const engine::Vec2& point) { setPoint(INPUT_DOUBLE_TAP, point); }
void InputBaseLayer::xtLongTapGesture(const engine::Vec2& point) { setPoint(INPUT_LONG_TAP, point); }

void InputBaseLayer::xtSwipeGesture(int direction, float distance, float speed) {
    Record& swipe = records[INPUT_SWIPE];
    swipe.set = true;
    swipe.values[0] = static_cast<float>(direction);
    swipe.values[1] = distance;
    swipe.values[2] = speed;
}

void InputBaseLayer::draw(engine::Renderer& renderer, const engine::Affine& transform) {
    engine::XTLayer::draw(renderer, transform);
    wipeGestureRecords();
}

void InputBaseLayer::wipeGestureRecords() {
    // INPUT_TOUCH_BEGIN is left out on purpose of this list: it lasts over several frames, until
    // the last finger is lifted.
    for (int index : {INPUT_RELEASE, INPUT_TAP, INPUT_DOUBLE_TAP, INPUT_LONG_TAP, INPUT_SWIPE, INPUT_MOVE, INPUT_SPREAD,
                      INPUT_PINCH}) {
        clearRecord(index);
    }
}

void InputBaseLayer::addChild(engine::Node* child) { addChild(child, child->getLocalZOrder()); }

void InputBaseLayer::addChild(engine::Node* child, int localZOrder) {
    engine::XTLayer::addChild(child, localZOrder);
    children.add(child);
}

void InputBaseLayer::removeChild(engine::Node* child, bool cleanup) {
    for (int i = 0; i < children.getCount(); ++i) {
        if (children.get(i) == child) {
            // The search ends at the first match, so the changed list is not walked any further.
            children.remove(i);
            break;
        }
    }
    engine::XTLayer::removeChild(child, true);
}
