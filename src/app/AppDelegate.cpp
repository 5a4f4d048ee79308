#include "app/AppDelegate.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/DesktopInput.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/GameRecorder.h"
#include "game/InterruptedWrites.h"
#include "platform/Device.h"
#include "platform/SavedSettings.h"
#include "platform/SearchFolders.h"

namespace {
constexpr engine::Size kDesignSize{640.0f, 1136.0f};
constexpr int kDisplayType = 2;
}  // namespace

AppDelegate::AppDelegate(SceneFactory firstScene) : firstScene_(std::move(firstScene)) {}

bool AppDelegate::applicationDidFinishLaunching() {
    addGameSearchFolders();
    removeInterruptedWrites();

    engine::Director* director = engine::Director::getInstance();
    director->setDisplayStats(false);
    Lib::Device* device = Lib::Device::getInstance();
    director->setDesignSize(kDesignSize);
    device->screenSize = Vector2(kDesignSize.width, kDesignSize.height);
    device->displayType = kDisplayType;
    director->setAnimationInterval(1.0 / 60.0);
    Lib::applySavedSettings();  // the first scene's texts are in the chosen language

    engine::Scene* scene = firstScene_ ? firstScene_() : nullptr;
    if (!scene) {
        engine::log("start-up: the first scene could not be made");
        return false;
    }
    director->runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    // As a press of the Pause key: a game pauses where the player can see it, stays paused when
    // the window comes back, and its replay holds the pause. Before the first scene has come in
    // (a page that starts without the focus) nobody would hear the key, but a replay would.
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene()) director->getDesktopInput()->keyPressed(engine::Key::Pause);
    director->pause();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void AppDelegate::applicationWindowClosed() { GameRecorder::windowClosed(); }

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->resume();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}
