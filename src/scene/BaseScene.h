#pragma once
// The base of every screen: the same per-frame service (device clock, then sound) and the same
// way of switching between the phases of a screen.

#include <functional>
#include <string>

#include "engine/scene/Scene.h"
#include "ui/CallbackDelegate.h"

class BaseScene : public engine::Scene, public CallbackDelegate {
public:
    // Initialises the scene and has the engine call `selector` on it every frame with the
    // frame's delta (as a rule the scene's own onUpdate).
    template <class ConcreteScene>
    bool init(void (ConcreteScene::*selector)(float)) {
        ConcreteScene* self = static_cast<ConcreteScene*>(this);
        return initWithUpdate([self, selector](float dt) { (self->*selector)(dt); });
    }

    // The common per-frame service: the device clock stores dt, then the sound manager runs.
    virtual void onUpdate(float dt);
    // Changes the scene state at once (see SceneStateManager::changeState).
    virtual void changeStateRequest(const std::string& name);

private:
    bool initWithUpdate(std::function<void(float)> update);
};
