// The passenger states on small stations: the step in from a spot, the slope crossing, the queue
// on a platform spot with its overflow, and boarding.

#include <gtest/gtest.h>

#include <cmath>

#include "math/GameRandom.h"
#include "sim/StateMove.h"
#include "stage/GlobalParam.h"
#include "support/PassengerTest.h"
#include "world/TMXData.h"

namespace {

class PassengerStatesTest : public PassengerTest {
protected:
    // Runs frames until the passenger is in `state` (at most `limit` frames); the frames run.
    int runUntil(CharaObject* c, const std::string& state, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (c->getStateName() == state) return i;
            frames(1);
        }
        return -1;
    }
};

TEST_F(PassengerStatesTest, OnASpotFacingRightThePassengerStepsHalfToNineTenthsInward) {
    build({{"###", "#R#", "###"}}, {{'R', 66}});
    for (unsigned seed = 0; seed < 40; ++seed) {
        GameRandom::seed(seed);
        CharaObject* c = State::createChara(nullptr, {1, 0, 1}, 0, 0x10);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->getStateName(), "init");
        EXPECT_GE(c->destPoint.x, 1.5f);
        EXPECT_LE(c->destPoint.x, 1.9f);
        EXPECT_LE(std::fabs(c->destPoint.z - 1.0f), 0.4f);
        ObjectManager::getInstance()->deleteObject(c);
    }
    // Over no tile nothing is made.
    EXPECT_EQ(State::createChara(nullptr, {7, 0, 7}, 0, 0), nullptr);
    EXPECT_EQ(ObjectManager::getInstance()->getPassengerCount(), 0);
}

// Floor 0: the exit 'a' above a slope foot rising down; floor 1: the landing two cells ahead and
// a spot of group 1 beyond it.
const std::vector<FloorPlan> kSlopeStation = {
    {"#a#", "#v#", "...", "...", "..."},
    {"...", "...", "...", "###", "#b#"},
};

struct Crossing {
    float switchedAt = -1.0f;
    int floorChanges = 0;
    float laneX = 0.0f, laneZ = 0.0f;
    Vector3 landedAt;
    const SimTile* landedOn = nullptr;
};

TEST_F(PassengerStatesTest, ASlopeChangesFloorOnceAtSevenTenthsUpAndThreeTenthsDownInOppositeLanes) {
    build(kSlopeStation);
    auto cross = [&](Vector3 from, int target) {
        CharaObject* c = State::createChara(nullptr, from, 0, target);
        EXPECT_GE(runUntil(c, "slope"), 0);
        Crossing seen;
        int floor = c->param(CHARA_PARAM_FLOOR).getInt();
        while (c->getStateName() == "slope") {
            const float before = c->param(CHARA_PARAM_SLOPE_RATE).getFloat();
            frames(1);
            if (c->param(CHARA_PARAM_FLOOR).getInt() != floor) {
                floor = c->param(CHARA_PARAM_FLOOR).getInt();
                ++seen.floorChanges;
                seen.switchedAt = c->param(CHARA_PARAM_SLOPE_RATE).getFloat();
                EXPECT_LT(before, seen.switchedAt);
            }
            if (c->param(CHARA_PARAM_PHASE).getInt() == 2) {
                seen.laneX = c->param(CHARA_PARAM_LANE_X).getFloat();
                seen.laneZ = c->param(CHARA_PARAM_LANE_Z).getFloat();
            }
        }
        seen.landedAt = c->getPosition();
        seen.landedOn = c->tileParam(CHARA_PARAM_TILE);
        return seen;
    };
    const Crossing up = cross({1, 0, 0}, 0x10);
    EXPECT_EQ(up.floorChanges, 1);
    EXPECT_GE(up.switchedAt, 0.7f);
    EXPECT_LT(up.switchedAt, 0.75f);
    EXPECT_NEAR(up.laneZ, 0.0f, 1e-6f);  // sideways to a slope along z
    EXPECT_GE(up.laneX, 0.05f - 1e-6f);
    EXPECT_LE(up.laneX, 0.25f + 1e-6f);
    EXPECT_EQ(up.landedOn, tile(1, 1, 3));
    EXPECT_FLOAT_EQ(up.landedAt.x, 1.0f + up.laneX);
    EXPECT_FLOAT_EQ(up.landedAt.y, 1.0f);

    const Crossing down = cross({1, 1, 4}, 0x00);
    EXPECT_EQ(down.floorChanges, 1);
    EXPECT_GE(down.switchedAt, 0.3f);
    EXPECT_LT(down.switchedAt, 0.35f);
    EXPECT_LE(down.laneX, -0.05f + 1e-6f);  // the other side
    EXPECT_GE(down.laneX, -0.25f - 1e-6f);
    EXPECT_EQ(down.landedOn, tile(1, 0, 1));
}

// A spot of track 0 (group 0) in the middle of a floor, its passengers coming from the exit of
// group 1 at the left.
class QueueTest : public PassengerStatesTest {
protected:
    void SetUp() override {
        PassengerStatesTest::SetUp();
        build({{"#####", "b#a##", "#####"}});
        spot = tile(2, 0, 1);
        spot->getParam(TILE_PARAM_FLAG).setInt(spot->getFlag() | TILE_FLAG_PLATFORM);
    }
    // One more passenger, walked in until it stands (or falls) at its place.
    CharaObject* arrive(int color = 1) {
        CharaObject* c = State::createChara(nullptr, {0, 0, 1}, color, 0x00);
        EXPECT_GE(runUntil(c, "goal"), 0);
        for (int i = 0; i < 400 && c->param(CHARA_PARAM_PHASE).getInt() == 0; ++i) frames(1);
        return c;
    }
    SimTile* spot = nullptr;
};

TEST_F(QueueTest, PlacesFillLaneByLaneAndTheNineteenthOverflows) {
    GlobalParam& global = *GlobalParam::getInstance();
    for (int i = 0; i < 18; ++i) {
        CharaObject* c = arrive();
        EXPECT_EQ(c->param(CHARA_PARAM_WAIT_LANE).getInt(), i % 2) << i;
        EXPECT_EQ(c->param(CHARA_PARAM_WAIT_PLACE).getInt(), i / 2) << i;
        EXPECT_EQ(c->param(CHARA_PARAM_PHASE).getInt(), 1) << i;
        EXPECT_EQ(c->getAnimationName(), "stand");
        EXPECT_EQ(spot->getParam(TILE_PARAM_WAIT_NUM).getInt(), i + 2);
        EXPECT_EQ(spot->getParam(TILE_PARAM_FLOOR_LEVEL).getInt(), TMXData::Object::getFloorIndex(i + 2));
    }
    EXPECT_EQ(spot->getParam(TILE_PARAM_FLOOR_LEVEL).getInt(), 4);
    EXPECT_EQ(WaitingCount::getInstance()->getRail(0, 1), 18);
    EXPECT_FALSE(global[GLOBAL_PARAM_STAGE_END].getBool());

    CharaObject* last = arrive();
    EXPECT_EQ(last->param(CHARA_PARAM_PHASE).getInt(), 2);
    EXPECT_EQ(last->getAnimationName(), "slip");
    EXPECT_TRUE(global[GLOBAL_PARAM_STAGE_END].getBool());
    EXPECT_EQ(global[GLOBAL_PARAM_OVERFLOW_CHARA].getPointer<CharaObject>(), last);

    // Removing the fallen passenger leaves nothing pointing at it and gives its share back.
    ObjectManager::getInstance()->deleteObject(last);
    EXPECT_EQ(global[GLOBAL_PARAM_OVERFLOW_CHARA].getPointer<CharaObject>(), nullptr);
    EXPECT_TRUE(spot->isFreeWaitIndex(0, 9));
    EXPECT_EQ(spot->getParam(TILE_PARAM_RESERVE).getInt(), 18);
    EXPECT_EQ(WaitingCount::getInstance()->getRail(0, 1), 18);
}

TEST_F(QueueTest, AWaitingPassengerMovesUpInItsLaneElseInTheOtherElseStays) {
    std::vector<CharaObject*> queue;
    for (int i = 0; i < 8; ++i) queue.push_back(arrive());  // places 0..3 of both lanes
    CharaObject* back = queue[6];                             // lane 0, place 3
    ASSERT_EQ(back->param(CHARA_PARAM_WAIT_PLACE).getInt(), 3);
    frames(5);
    EXPECT_EQ(back->param(CHARA_PARAM_WAIT_PLACE).getInt(), 3);  // nothing free ahead

    ObjectManager::getInstance()->deleteObject(queue[5]);  // lane 1, place 2
    frames(1);
    EXPECT_EQ(back->param(CHARA_PARAM_WAIT_LANE).getInt(), 1);
    EXPECT_EQ(back->param(CHARA_PARAM_WAIT_PLACE).getInt(), 2);
    EXPECT_EQ(back->param(CHARA_PARAM_PHASE).getInt(), 0);  // walks there and arrives again
    EXPECT_EQ(spot->getWaitObject(1, 2), back);
    EXPECT_TRUE(spot->isFreeWaitIndex(0, 3));
    for (int i = 0; i < 100 && back->param(CHARA_PARAM_PHASE).getInt() == 0; ++i) frames(1);
    EXPECT_EQ(back->param(CHARA_PARAM_PHASE).getInt(), 1);

    // With both places ahead free, the own lane comes first.
    ObjectManager::getInstance()->deleteObject(queue[2]);  // lane 0, place 1
    ObjectManager::getInstance()->deleteObject(queue[3]);  // lane 1, place 1
    frames(1);
    EXPECT_EQ(back->param(CHARA_PARAM_WAIT_LANE).getInt(), 1);
    EXPECT_EQ(back->param(CHARA_PARAM_WAIT_PLACE).getInt(), 1);
}

TEST_F(QueueTest, BoardingGivesTheSpotAndTheWaitingCountBackOnceAndHidesThePassengerInTheTrain) {
    CharaObject* c = arrive(2);
    EXPECT_EQ(spot->getParam(TILE_PARAM_RESERVE).getInt(), 1);
    EXPECT_EQ(WaitingCount::getInstance()->getTotal(2), 1);
    c->changeStateRequest("exit");
    frames(1);
    EXPECT_EQ(spot->getParam(TILE_PARAM_RESERVE).getInt(), 0);
    EXPECT_EQ(WaitingCount::getInstance()->getTotal(2), 0);
    for (int i = 0; i < 200 && c->param(CHARA_PARAM_PHASE).getInt() == 0; ++i) frames(1);
    EXPECT_EQ(c->param(CHARA_PARAM_STATE_WORK).getInt(), 1);
    EXPECT_FALSE(c->getSprite()->isVisible());
    // Toward the track: one tile against the spot's facing ("upper"), so one row down.
    EXPECT_EQ(c->getPosition(), spot->getPosition() + Vector3(0, 0, 1));
    ObjectManager::getInstance()->setTargetFloor(0);
    EXPECT_FALSE(c->getSprite()->isVisible());  // a floor change does not show it again
    ObjectManager::getInstance()->deleteObject(c);
    EXPECT_EQ(spot->getParam(TILE_PARAM_RESERVE).getInt(), 0);
    EXPECT_EQ(WaitingCount::getInstance()->getTotal(2), 0);
    EXPECT_TRUE(spot->isFreeWaitIndex(0, 0));
}

TEST_F(QueueTest, APassengerRemovedOnTheWayGivesItsReservationBack) {
    CharaObject* c = State::createChara(nullptr, {0, 0, 1}, 0, 0x00);
    EXPECT_EQ(spot->getParam(TILE_PARAM_RESERVE).getInt(), 1);
    ObjectManager::getInstance()->deleteObject(c);
    EXPECT_EQ(spot->getParam(TILE_PARAM_RESERVE).getInt(), 0);
}

TEST_F(PassengerStatesTest, ALeaverWalksOutThroughTheGateAndIsCounted) {
    build({{"#####", "b####"}});
    CharaObject* c = State::createChara(nullptr, {3, 0, 1}, 3, 0x10);
    ASSERT_GE(runUntil(c, "gate"), 0);
    frames(200);
    EXPECT_EQ(ObjectManager::getInstance()->getPassengerCount(), 0);
    EXPECT_EQ((*GlobalParam::getInstance())[GLOBAL_PARAM_PEOPLE].getInt(), 1);
    EXPECT_EQ(tile(0, 0, 1)->getParam(TILE_PARAM_RESERVE).getInt(), 0);
}

}  // namespace
