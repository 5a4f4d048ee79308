/*
 * Starts a screen by applying the saved sound settings and scheduling its update callback; a scene
 * that schedules its own onUpdate must call this one too, or device clock and sound timers stand
 * still.
 */
#include "scene/BaseScene.h"

#include "platform/Device.h"
#include "platform/SoundManager.h"
#include "scene/SceneStateManager.h"

bool BaseScene::initWithUpdate(std::function<void(float)> update) {
    engine::Scene::init();
    Lib::Device::getInstance();
    Lib::SoundManager::getInstance()->sceneInit();
    schedule(std::move(update), "BaseScene::onUpdate");
    return true;
}

void BaseScene::onUpdate(float dt) {
    Lib::Device::getInstance()->onUpdate(dt);
    Lib::SoundManager::getInstance()->onUpdate(dt);
}

void BaseScene::changeStateRequest(const std::string& name) { SceneStateManager::getInstance()->changeState(name, this); }
