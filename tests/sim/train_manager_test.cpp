// The train manager's tracks: rails built from the tile graph, their platform spots, where an
// entering passenger waits, the waiting counts, and which tracks may take a train.

#include <gtest/gtest.h>

#include <vector>

#include "sim/SimState.h"
#include "sim/SimStateManager.h"
#include "sim/TrainObject.h"
#include "support/TrainStation.h"

namespace {

// Two tracks whose ids are 1 and 2: the exit took group 0. Track 1 runs right under its spots,
// track 2 runs left over its spots.
const std::vector<FloorPlan> kTwoTracks = {{
    "############",
    "a#####bbb###",
    "1-------2--3",
    "############",
    "6~~5~~~~~~~4",
    "###CCC######",
    "############",
}};

class TrainManagerTest : public TrainStationTest {};

TEST_F(TrainManagerTest, RailsFollowTheirTrackFromTheStartTileAndKeepTheSpotsOfTheirGroup) {
    build(kTwoTracks);
    ASSERT_EQ(trains().getRailCount(), 2);
    EXPECT_EQ(trains().getRailId(0), 1);
    EXPECT_EQ(trains().getRailId(1), 2);
    EXPECT_EQ(trains().getRailInfo(0), nullptr);

    const struct {
        int id, dir;
        Vector3 start, stop, end;
        std::vector<int> spotColumns;
        int spotRow;
    } cases[] = {
        {1, 1, {0, 0, 2}, {8, 0, 2}, {11, 0, 2}, {6, 7, 8}, 1},
        {2, 3, {11, 0, 4}, {3, 0, 4}, {0, 0, 4}, {3, 4, 5}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("rail " + std::to_string(c.id));
        const RAIL_INFO* rail = trains().getRailInfo(c.id);
        ASSERT_NE(rail, nullptr);
        EXPECT_EQ(rail->dir, c.dir);
        EXPECT_EQ(rail->startPos, c.start);
        EXPECT_EQ(rail->stopPos, c.stop);
        EXPECT_EQ(rail->endPos, c.end);
        ASSERT_EQ(rail->goalTiles.getCount(), int(c.spotColumns.size()));
        for (int i = 0; i < rail->goalTiles.getCount(); ++i) {
            EXPECT_EQ(rail->goalTiles.get(i), tile(c.spotColumns[i], 0, c.spotRow));
            EXPECT_TRUE(rail->goalTiles.get(i)->hasFlag(TILE_FLAG_PLATFORM));
        }
        EXPECT_EQ(rail->gaugeValue, 0.0f);
        EXPECT_EQ(rail->waitNum[0] + rail->waitNum[1] + rail->waitNum[2] + rail->waitNum[3], 0);
    }
    EXPECT_FALSE(tile(0, 0, 1)->hasFlag(TILE_FLAG_PLATFORM)) << "the exit is no platform";
}

TEST_F(TrainManagerTest, AStartWithoutARailBesideItMakesATrackWithoutStopOrEnd) {
    build({{"#1#", "###", "b##"}});
    ASSERT_EQ(trains().getRailCount(), 1);
    const RAIL_INFO* rail = trains().getRailInfo(1);
    EXPECT_EQ(rail->dir, 0);
    EXPECT_EQ(rail->startPos, Vector3(1, 0, 0));
    EXPECT_EQ(rail->stopPos, Vector3());
    EXPECT_EQ(rail->goalTiles.getCount(), 1);
}

TEST_F(TrainManagerTest, EnteringPassengersWaitAtTheLeastReservedSpotThenTheNearestThenTheEarliest) {
    build(kTwoTracks);
    const RAIL_INFO* rail = trains().getRailInfo(1);
    const auto spot = [&](int i) { return rail->goalTiles.get(i); };
    const struct {
        int reserves[3];
        SimTile* from;
        int chosen;
    } cases[] = {
        {{2, 1, 3}, tile(6, 0, 0), 1},  // the least reserved, whatever the distance
        {{0, 0, 0}, tile(8, 0, 0), 2},  // equal reserve: the nearest
        {{0, 0, 0}, tile(6, 0, 0), 0},
        {{0, 1, 0}, tile(7, 0, 0), 0},  // equally near: the earlier
        {{1, 1, 1}, nullptr, 0},        // nowhere to measure from: the earlier
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 3; ++i) spot(i)->getParam(TILE_PARAM_RESERVE).setInt(c.reserves[i]);
        EXPECT_EQ(trains().getFreeExitIndexFromNear(c.from, 1), spot(c.chosen))
            << c.reserves[0] << c.reserves[1] << c.reserves[2];
    }
    EXPECT_EQ(trains().getFreeExitIndexFromNear(tile(0, 0, 0), 7), nullptr) << "no such rail";
}

TEST_F(TrainManagerTest, TheWaitingLotIsTheTracksShareOfAColourAndCountsNeverDropBelowZero) {
    build(kTwoTracks);
    for (int i = 0; i < 3; ++i) trains().addWaiting(1, 1);
    trains().addWaiting(2, 5);  // 5 AND 3 = 1
    trains().addWaiting(1, 3);
    EXPECT_EQ(trains().getWaitingLot(1, 1), 75);
    EXPECT_EQ(trains().getWaitingLot(1, 2), 25);
    EXPECT_EQ(trains().getWaitingLot(4, 1), 75) << "colour 4 reads index 1 (mod 3)";
    EXPECT_EQ(trains().getWaitingLot(3, 1), 0) << "colour 3 reads index 0 (mod 3), where nobody waits";
    EXPECT_EQ(trains().getWaitingLot(0, 1), 0);
    EXPECT_EQ(trains().getWaitingLot(1, 9), 0) << "no such rail";

    trains().removeWaiting(2, 1);
    trains().removeWaiting(2, 1);
    EXPECT_EQ(trains().getRailInfo(2)->waitNum[1], 0);
    EXPECT_EQ(trains().getWaitTotal(1), 3);
}

TEST_F(TrainManagerTest, ATrackTakesNoTrainWhileOneRunsInOrStandsButDoesOnceItLeaves) {
    build(kTwoTracks);
    SimStateManager::getInstance()->addState("train_move_in", new SimState_Nothing());
    SimStateManager::getInstance()->addState("train_move_out", new SimState_Nothing());
    EXPECT_TRUE(trains().isCreateTrain(1));
    EXPECT_FALSE(trains().isCreateTrain(0)) << "no such rail";

    TrainObject* train = trains().createTrain(1, 2);
    ASSERT_NE(train, nullptr);
    EXPECT_EQ(train->getRailId(), 1);
    EXPECT_EQ(train->getParam(TRAIN_PARAM_RAIL).getInt(), 1);
    EXPECT_EQ(train->getParam(TRAIN_PARAM_TYPE).getInt(), 2);
    EXPECT_EQ(train->getStateName(), "train_move_in");
    EXPECT_EQ(train->getSegmentCount(), 9);
    EXPECT_FALSE(trains().isCreateTrain(1));
    EXPECT_TRUE(trains().isCreateTrain(2));

    train->changeStateRequest("train_move_out");
    train->changeState();
    EXPECT_TRUE(trains().isCreateTrain(1));

    EXPECT_EQ(trains().createTrain(0, 0), nullptr);
    EXPECT_EQ(trains().createTrain(1, 4), nullptr);
}

TEST_F(TrainManagerTest, TrainsThatAskToLeaveAreDeletedAndTheOthersKeepTheirOrder) {
    build(kTwoTracks);
    TrainObject* first = trains().createTrain(1, 0);
    TrainObject* second = trains().createTrain(2, 1);
    TrainObject* third = trains().createTrain(1, 1);
    second->removeRequest = true;
    trains().onUpdate(0.0f);
    ASSERT_EQ(trains().getTrainCount(), 2);
    EXPECT_EQ(trains().getTrain(0), first);
    EXPECT_EQ(trains().getTrain(1), third);
}

}  // namespace
