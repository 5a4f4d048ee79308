#pragma once
// Turns the touches on a layer into gesture records that the owner reads once per frame. The
// touch callbacks write them; drawing wipes them, so each record is seen by exactly one update.

#include "engine/input/XTLayer.h"
#include "math/AArray.h"
#include "math/Vector.h"

enum InputRecord {
    INPUT_TOUCH_BEGIN = 0,  // a finger touches while none is down: its point
    INPUT_MOVE = 1,         // one finger moves: delta, current point, distance
    INPUT_RELEASE = 2,      // the last finger is lifted: its point
    INPUT_TAP = 3,
    INPUT_DOUBLE_TAP = 4,
    INPUT_LONG_TAP = 5,
    INPUT_SWIPE = 6,   // direction code, distance, speed
    INPUT_SPREAD = 7,  // two fingers move apart: distance change, midpoint
    INPUT_PINCH = 8,   // two fingers move together: distance change, midpoint
    INPUT_RECORD_NUM = 9,
};

class InputBaseLayer : public engine::XTLayer {
public:
    struct Record {
        bool set = false;
        Vector2 first;
        Vector2 second;
        float values[3] = {0, 0, 0};
    };

    bool init() override;

    void xtTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void xtTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void xtTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void xtTapGesture(const engine::Vec2& point) override;
    void xtDoubleTapGesture(const engine::Vec2& point) override;
    void xtLongTapGesture(const engine::Vec2& point) override;
    void xtSwipeGesture(int direction, float distance, float speed) override;

    const Record& getRecord(int index) const { return records[index]; }
    bool isRecord(int index) const { return records[index].set; }
    void clearRecord(int index) { records[index].set = false; }
    void clearAllRecord();
    int getFingerCount() const { return fingerCount; }

    // Draws as a layer does, then wipes the gesture records.
    void draw(engine::Renderer& renderer, const engine::Affine& transform) override;
    // Wipes every record but the touch-begin record, which lives until the last finger is lifted:
    // for owners that update more than once per drawn frame, so that each record is read once.
    void wipeGestureRecords();

    using engine::XTLayer::addChild;
    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int localZOrder) override;
    void removeChild(engine::Node* child, bool cleanup = true) override;

protected:
    // For subclasses that feed records from other input (the mouse wheel, say).
    Record& writableRecord(int index) { return records[index]; }

private:
    void setPoint(int index, const engine::Vec2& point);

    Record records[INPUT_RECORD_NUM];
    AArray<engine::Node*> children;  // the nodes added through this layer's addChild
    int fingerCount = 0;
};
