#pragma once
// Fixture for the front-end scenes (title, route map, the loop through a game): the station
// fixture, and the director ended and every per-game singleton a scene left gone after the test.

#include "engine/platform/Language.h"
#include "engine/scene/Director.h"
#include "engine/testing/HeadlessRunner.h"
#include "math/ObjHitManager.h"
#include "sim/TrainManager.h"
#include "sim/WaitingCount.h"
#include "support/StationTest.h"

class FrontEndTest : public StationTest {
protected:
    void TearDown() override {
        engine::Director::getInstance()->end();
        TrainManager::deleteInstance();
        ObjHitManager::deleteInstance();
        WaitingCount::deleteInstance();
        engine::setLanguageCode("");
        StationTest::TearDown();
    }

    engine::HeadlessRunner runner;
};
