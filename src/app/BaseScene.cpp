/*
 * Starts a scene around a per-frame function its caller supplies, and advances the device before
 * the sound on each onUpdate.
 */
#include "app/BaseScene.h"

#include "app/SceneStateManager.h"
#include "lib/Device.h"
#include "lib/SoundManager.h"

bool BaseScene::initWithUpdate(std::function<void(float)> update) {
    engine::Scene::init();
    Lib::Device::getInstance();
    Lib::SoundManager::getInstance()->sceneInit();
    // The caller's function is what gets scheduled; the key does not bring in onUpdate.
    schedule(std::move(update), "BaseScene::onUpdate");
    return true;
}

void BaseScene::onUpdate(float dt) {
    Lib::Device::getInstance()->onUpdate(dt);
    Lib::SoundManager::getInstance()->onUpdate(dt);
}

void BaseScene::changeStateRequest(const std::string& name) { SceneStateManager::getInstance()->changeState(name, this); }
