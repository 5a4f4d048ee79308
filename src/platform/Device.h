#pragma once
// What per-frame code needs to know about the device: the frame time, the screen size and the
// display type.

#include "core/Singleton.h"
#include "engine/base/Ref.h"
#include "math/Vector.h"

namespace Lib {

class Device : public engine::Ref, public Singleton<Device> {
public:
    static constexpr float kMaxDeltaTime = 0.1f;

    bool init() { return true; }
    // The last frame's time, capped at 0.1 s: every reader of the frame time uses this.
    float getDeltaTime() const { return deltaTime_ < kMaxDeltaTime ? deltaTime_ : kMaxDeltaTime; }
    void onUpdate(float dt) { deltaTime_ = dt; }

    Vector2 screenSize;
    int displayType = 0;

private:
    float deltaTime_ = 0.0f;
};

}  // namespace Lib
