#pragma once
// Fixture for the front-end scenes (title, route map, the loop through a game): the station
// fixture, and the director ended and every per-game singleton a scene left gone after the test.

#include <string>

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
    // A tap on the middle of a node, then the frames of the tap.
    void tap(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        runner.tap(runner.framesRun() + 1, node->convertToWorldSpace({size.width / 2, size.height / 2}));
        runner.run(3);
    }
    // Every per-game singleton is gone.
    static void expectNoGameLeft(const std::string& where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(ObjectManager::s_pInstance, nullptr);
        EXPECT_EQ(TrainManager::s_pInstance, nullptr);
        EXPECT_EQ(SimStateManager::s_pInstance, nullptr);
        EXPECT_EQ(ObjHitManager::s_pInstance, nullptr);
        EXPECT_EQ(SimTileData::s_pInstance, nullptr);
        EXPECT_EQ(WaitingCount::s_pInstance, nullptr);
    }

    engine::HeadlessRunner runner;
};
