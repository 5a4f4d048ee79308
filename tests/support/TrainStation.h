#pragma once
// Base fixture for tests of tracks and trains: a small station drawn as text floor plans, built
// as a station scene builds it (floors in the sprite layer, tile graph, projection), then its
// rails, exit weights and the lists of exits and platforms. Besides the plan legend of FloorPlan.h, tracks of groups 1 to 3 are drawn as
//   group 1: '-' rail, '1' start, '2' stop, '3' end
//   group 2: '~' rail, '4' start, '5' stop, '6' end
//   group 3: '+' rail, '7' start, '8' stop, '9' end
// and 'B' 'C' 'D' are spots of groups 1, 2, 3 facing "down" ('b' 'c' 'd' face "upper").

#include <vector>

#include "engine/scene/Scene.h"
#include "sim/TrainManager.h"
#include "sim/WaitingCount.h"
#include "support/FloorPlan.h"
#include "support/StationTest.h"
#include "world/GameSpriteLayer.h"
#include "world/StationBuild.h"

class TrainStationTest : public StationTest {
protected:
    static PlanLegend trackLegend() {
        PlanLegend legend;
        const char* tracks[] = {"-123", "~456", "+789"};
        for (int g = 1; g <= 3; ++g) {
            for (int k = 0; k < 4; ++k) legend[tracks[g - 1][k]] = 9 + 4 * g + k;
            legend[char('A' + g)] = 65 + 4 * g + 2;
        }
        return legend;
    }

    void SetUp() override {
        StationTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        layer = GameSpriteLayer::create();
        scene->addChild(layer);
    }
    void TearDown() override {
        // The trains leave the layer before the scene goes.
        TrainManager::deleteInstance();
        WaitingCount::deleteInstance();
        StationTest::TearDown();
    }

    // The station of the plans (floor 0 first), floor `shown` on screen, with its rails.
    void build(const std::vector<FloorPlan>& plans, int shown = 0) {
        for (std::size_t f = 0; f < plans.size(); ++f) {
            floors.add(TMXObject::createWithMap(planMap(plans[f], trackLegend())));
            layer->addTileMap(floors.get(int(f)), int(f), StationBuild::kStationSheet);
        }
        const Vector3 size = StationBuild::worldSize(floors);
        layer->createWorld(size);
        layer->setTargetFloor(shown);
        ASSERT_TRUE(StationBuild::buildTileGraph(floors, size));
        StationBuild::setUpProjection(*floors.get(0));
        ObjectManager::getInstance()->createWorld(size);
        ObjectManager::getInstance()->setLayer(layer);
        ObjectManager::getInstance()->setTargetFloor(shown);
        trains().createRails(layer, SimTileData::getInstance());
        SimTileData::getInstance()->createExit2ExitLot();
        SimTileData::getInstance()->updateExits();
    }

    static TrainManager& trains() { return *TrainManager::getInstance(); }
    static SimTile* tile(int column, int floor, int row) { return SimTileData::getInstance()->getTile(column, floor, row); }

    engine::Scene* scene = nullptr;
    GameSpriteLayer* layer = nullptr;
    AArray<TMXObject*> floors;
};
