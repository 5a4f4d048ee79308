#pragma once
// One trim handle of the train-type slider: a touch object that follows the finger (or the held
// mouse button) sideways along the bar and shows its share in percent. The slider settles the
// handles' places every frame from the steps they report.

#include "ui/TouchObject.h"

class Text;

class SliderTlimObject : public TouchObject {
public:
    // Null when the handle's picture cannot be made.
    static SliderTlimObject* create(int index);
    using TouchObject::init;
    bool init(int index);

    // A drag follows the finger without the press animation.
    void touchBeganCallback(TouchSprite* touched) override;
    void touchMovedCallback(TouchSprite* touched) override;
    void touchEndedCallback(TouchSprite* touched) override;
    void actionEnd() { dragging = false; }
    void setPer(int percent);

    int getIndex() const { return index; }
    bool isDragging() const { return dragging; }
    Text* getLabel() const { return label; }

    // The signed sideways step of the last drag (or placement), until the slider consumes it.
    float move = 0.0f;

private:
    Text* label = nullptr;  // child of the sprite
    int index = 0;
    bool dragging = false;
};
