#pragma once
// Base fixture for tests of the game: the engine fixture, a store in a fresh temporary folder,
// and every game singleton gone again after the test.

#include "engine/platform/UserDefault.h"
#include "platform/Device.h"
#include "platform/SoundManager.h"
#include "save/SaveParam.h"
#include "scene/SceneStateManager.h"
#include "stage/GlobalParam.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

class GameTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::UserDefault::setDirectory(storeFolder.path());
        engine::UserDefault::destroyInstance();
    }
    void TearDown() override {
        EngineTest::TearDown();
        SceneStateManager::deleteInstance();
        GlobalParam::deleteInstance();
        Lib::SoundManager::deleteInstance();
        Lib::SaveParam::deleteInstance();
        Lib::Device::deleteInstance();
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setDirectory("");
    }

    TempFolder storeFolder;
};
