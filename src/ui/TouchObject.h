#pragma once
// A world object whose picture is a touch sprite: it receives the sprite's touches through its
// own (virtual) callbacks and shows a short press animation, a bounce up on the press and back
// down on the release; the first move cancels the press. Its owner (the slider, the object
// manager, the route map) puts the sprite on a parent.

#include <string>

#include "ui/CallbackDelegate.h"
#include "ui/TouchSprite.h"
#include "world/BaseObject.h"

class TouchObject : public BaseObject, public CallbackDelegate {
public:
    // Null for an empty picture name.
    static TouchObject* create(const std::string& file);
    ~TouchObject() override;
    using BaseObject::init;
    bool init(const std::string& file);

    // The resting scale, which the press animation returns to.
    virtual void setScale(float s);
    TouchSprite* getSprite() const override { return sprite; }
    virtual void touchBeganCallback(TouchSprite* touched);
    virtual void touchMovedCallback(TouchSprite* touched);
    virtual void touchEndedCallback(TouchSprite* touched);

    void onUpdate(float) override {}
    // Places the sprite on the screen point of the world position and sorts it by the depth.
    void setZOrder() override;
    void setAnchorPoint(const Vector2& anchor) override;

    bool isPressed() const { return pressed; }
    void setAnimate(bool on) { animate = on; }

protected:
    TouchSprite* sprite = nullptr;  // retained: the object forgets it (and it the object) on deletion
    float scale = 1.0f;
    bool animate = true;
    bool pressed = false;

private:
    void _began(void* touched) { touchBeganCallback(static_cast<TouchSprite*>(touched)); }
    void _moved(void* touched) { touchMovedCallback(static_cast<TouchSprite*>(touched)); }
    void _ended(void* touched) { touchEndedCallback(static_cast<TouchSprite*>(touched)); }
    void runScales(float first, float second, float secondSeconds);
};
