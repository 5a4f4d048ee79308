#pragma once
// Fixture for passenger tests on small stations drawn as text: the tile graph built from the
// plan, passengers made loose (not in the object manager) or through createChara, and frames of
// the object manager at a fixed frame time.

#include <vector>

#include "math/ObjHitManager.h"
#include "platform/Device.h"
#include "sim/CharaObject.h"
#include "sim/CreateChara.h"
#include "sim/SimAnimation.h"
#include "sim/WaitingCount.h"
#include "support/FloorPlan.h"
#include "support/StationTest.h"
#include "world/ObjectManager.h"
#include "world/SimTileData.h"

class PassengerTest : public StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        SimAnimation::load();  // the game loads the passengers' pictures before any is made
        setFrame(0.05f);
    }
    void TearDown() override {
        for (CharaObject* c : loose) delete c;
        loose.clear();
        ObjectManager::deleteInstance();
        ObjHitManager::deleteInstance();
        WaitingCount::deleteInstance();
        StationTest::TearDown();
    }

    void build(const std::vector<FloorPlan>& floors, const PlanLegend& extra = {}) {
        world = SimTileData::getInstance();
        buildPlan(*world, floors, extra);
    }
    SimTile* tile(int column, int floor, int row) const { return world->getTile(column, floor, row); }
    static void setFrame(float dt) { Lib::Device::getInstance()->onUpdate(dt); }

    // A passenger outside the object manager, deleted by the fixture.
    CharaObject* loosePassenger(const Vector3& position, float speed = 1.0f) {
        CharaObject* c = CharaObject::create(nullptr);
        c->setPosition(position);
        c->param(CHARA_PARAM_SPEED).setFloat(speed);
        loose.push_back(c);
        return c;
    }
    static void setTile(CharaObject* c, int slot, SimTile* t) { c->param(slot).setPointer(t); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) ObjectManager::getInstance()->onUpdate(Lib::Device::getInstance()->getDeltaTime());
    }

    SimTileData* world = nullptr;
    std::vector<CharaObject*> loose;
};
