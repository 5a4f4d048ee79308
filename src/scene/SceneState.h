#pragma once
// One phase of a scene's flow. States keep no data of their own: what a phase needs lives in the
// scene or in GlobalParam, so one state object can be entered and left any number of times.

#include <string>

class BaseScene;

class SceneState {
public:
    virtual ~SceneState() = default;
    virtual void onInit(BaseScene* scene) = 0;
    virtual void onMain(BaseScene* scene) = 0;
    virtual void onDestroy(BaseScene* scene) = 0;

    // The registry name, set each time the state is entered.
    std::string name;
};
