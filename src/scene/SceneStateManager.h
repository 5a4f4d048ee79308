#pragma once
// The registry of a scene's named states with exactly one current state (or none). A change is
// synchronous: the old state's onDestroy and the new one's onInit run inside the call, and the
// new state's onMain first runs on the next onUpdate.

#include <string>

#include "core/Singleton.h"
#include "math/AArray.h"

class BaseScene;
class SceneState;

class SceneStateManager : public Singleton<SceneStateManager> {
public:
    struct SCENE_WORK {
        std::string name;
        SceneState* state;  // owned
    };

    ~SceneStateManager();
    bool init() { return true; }

    // Appends a state under a name and takes ownership of it; no duplicate check.
    void addState(const std::string& name, SceneState* state);
    // The first state registered under exactly this name, or null.
    SceneState* getState(const std::string& name) const;
    // Leaves the current state (if any) and enters the named one (none when it is unknown).
    void changeState(const std::string& name, BaseScene* scene);
    // Runs the current state's onMain.
    void onUpdate(BaseScene* scene);

    SceneState* getCurrent() const { return current; }

private:
    AArray<SCENE_WORK*> states;
    SceneState* current = nullptr;
};
