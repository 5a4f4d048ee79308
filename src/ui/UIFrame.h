#pragma once
// A stretchable panel that opens with a little bounce and closes by shrinking away. It is hidden
// at scale 0 until opened; its owner closes it.

#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Scale9Sprite.h"
#include "math/Vector.h"

class UIFrame : public engine::Scale9Sprite {
public:
    enum State { kClosed = 0, kOpening = 1, kOpen = 2, kClosing = 3 };

    // Null when the picture cannot be loaded.
    static UIFrame* create(const std::string& image, const engine::Rect& capInsets);
    bool onInit(const std::string& image, const engine::Rect& capInsets);

    void setSize(int w, int h);
    const Vector2& getSize() const { return size; }
    void open(bool animate);
    // Not animated with `remove`, the panel leaves its parent at once.
    void close(bool animate, bool remove);
    // The end of the open or close animation.
    void animationEnd();
    int getState() const { return state; }
    // The scale of the open panel: below 1 for a panel too large for the screen.
    void setOpenScale(float scale) { openScale = scale; }

protected:
    int state = kClosed;
    Vector2 size;
    float openScale = 1.0f;
};
