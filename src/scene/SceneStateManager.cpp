/*
 * Hands a scene's flow to one named state at a time: changeState picks it and onUpdate forwards
 * the frames to it. States have to be added before they are asked for, as an unknown name leaves
 * no current state.
 */
#include "scene/SceneStateManager.h"

#include "scene/SceneState.h"

SceneStateManager::~SceneStateManager() {
    // Last registered first; the current state's onDestroy is not called at teardown.
    for (int i = states.getCount() - 1; i >= 0; --i) {
        SCENE_WORK* work = states.get(i);
        delete work->state;
        delete work;
        states.remove(i);
    }
}

void SceneStateManager::addState(const std::string& name, SceneState* state) { states.add(new SCENE_WORK{name, state}); }

SceneState* SceneStateManager::getState(const std::string& name) const {
    for (int i = 0; i < states.getCount(); ++i) {
        if (states.get(i)->name == name) return states.get(i)->state;
    }
    return nullptr;
}

void SceneStateManager::changeState(const std::string& name, BaseScene* scene) {
    // Asking for the state that is already current leaves it and enters it anew.
    if (current) current->onDestroy(scene);
    current = getState(name);
    if (current) {
        // Set before onInit, which can then read it.
        current->name = name;
        current->onInit(scene);
    }
}

void SceneStateManager::onUpdate(BaseScene* scene) {
    if (current) current->onMain(scene);
}
