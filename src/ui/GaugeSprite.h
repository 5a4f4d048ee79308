#pragma once
// The small fill bar beside a rail that shows how far the next automatic train is, 0 to 100.
// The gauge's own picture is invisible; its base bar and value bar are what shows.

#include "math/Vector.h"
#include "world/GameSprite.h"

namespace engine {
class Sprite;
}

class GaugeSprite : public GameSprite {
public:
    // Placed on the screen point of the world position. Null when a bar picture is missing.
    static GaugeSprite* create(const Vector3& position);
    bool init(const Vector3& position);

    // The value bar's width in percent of its picture, not clamped; 0 hides the whole gauge.
    void setValue(float percent);

    engine::Sprite* getBaseBar() const { return baseBar; }
    engine::Sprite* getValueBar() const { return valueBar; }

private:
    engine::Sprite* baseBar = nullptr;   // child
    engine::Sprite* valueBar = nullptr;  // child
};
