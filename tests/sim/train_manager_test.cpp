// The train manager's tracks: rails built from the tile graph, their platform spots, where an
// entering passenger waits, the waiting counts, and which tracks may take a train.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/scene/Sprite.h"
#include "math/GameRandom.h"
#include "sim/TrainObject.h"
#include "sim/WaitingCount.h"
#include "support/TrainStation.h"
#include "ui/GaugeSprite.h"
#include "ui/Slider.h"
#include "world/QuarterViewManager.h"
#include "world/SimState.h"
#include "world/SimStateManager.h"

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

// Builds stations from character plans and checks the rails, spots, gauges and trains that the
// train manager derives from them. Building the plan creates the rails; the tests then set
// reservations, waiting counts, marks or gauge values and ask the manager or step its onUpdate.
// The first fixture looks at rails and trains with little or no time passing. The second attaches
// a slider after the build and runs frames of fixed length, because gauges fill only with a slider
// present.
class TrainManagerTest : public TrainStationTest {};

TEST_F(TrainManagerTest, RailsFollowTheirTrackFromTheStartTileAndKeepTheSpotsOfTheirGroup) {
    build(kTwoTracks);
    ASSERT_EQ(trains().getRailCount(), 2);
    // getRailId takes a position in the list, getRailInfo takes a track id. As the ids here are 1
    // and 2, asking for id 0 gives null.
    EXPECT_EQ(trains().getRailId(0), 1);
    EXPECT_EQ(trains().getRailId(1), 2);
    EXPECT_EQ(trains().getRailInfo(0), nullptr);

    // In the plan 1, 2 and 3 are the start, stop and end of the first track, and 4, 5 and 6 those
    // of the second. The second starts at column 11 and runs left, hence dir 3.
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
        // The spots come in column order whichever way the track runs: track 2 heads left, yet its
        // list is 3, 4, 5. The count is asserted because the loop indexes the expected columns
        // with it.
        ASSERT_EQ(rail->goalTiles.getCount(), int(c.spotColumns.size()));
        for (int i = 0; i < rail->goalTiles.getCount(); ++i) {
            EXPECT_EQ(rail->goalTiles.get(i), tile(c.spotColumns[i], 0, c.spotRow));
            EXPECT_TRUE(rail->goalTiles.get(i)->hasFlag(TILE_FLAG_PLATFORM));
        }
        EXPECT_EQ(rail->gaugeValue, 0.0f);
    }
    EXPECT_FALSE(tile(0, 0, 1)->hasFlag(TILE_FLAG_PLATFORM)) << "the exit is no platform";
}

// With no rail next to the start there is nothing to follow, so the direction stays 0 and the stop
// stays at the default vector. The track still exists and still collects the spot of its group.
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
    // The spots lie at columns 6, 7 and 8 of row 1. In the first case spot 0 is nearest but holds
    // 2 reservations, so spot 1 with 1 wins. In the fourth, spots 0 and 2 are both one column away
    // from column 7, and the earlier is kept.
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
        // All three are rewritten for each case, so no reservation carries over from the one
        // before.
        for (int i = 0; i < 3; ++i) spot(i)->getParam(TILE_PARAM_RESERVE).setInt(c.reserves[i]);
        EXPECT_EQ(trains().getFreeExitIndexFromNear(c.from, 1), spot(c.chosen))
            << c.reserves[0] << c.reserves[1] << c.reserves[2];
    }
    EXPECT_EQ(trains().getFreeExitIndexFromNear(tile(0, 0, 0), 7), nullptr) << "no such rail";
}

TEST_F(TrainManagerTest, TheWaitingLotIsTheTracksShareOfTheStationsPassengersOfAColour) {
    build(kTwoTracks);
    WaitingCount& waiting = *WaitingCount::getInstance();
    // The arguments are track, colour and number. Colour 1 thus has 3 waiting on track 1 and 1 on
    // track 2, four in all, which gives lots of 75 and 25.
    waiting.add(1, 1, 3);
    waiting.add(2, 1, 1);
    waiting.add(1, 3, 1);
    EXPECT_EQ(trains().getWaitingLot(1, 1), 75);
    EXPECT_EQ(trains().getWaitingLot(1, 2), 25);
    EXPECT_EQ(trains().getWaitingLot(4, 1), 75) << "colour 4 reads index 1 (mod 3)";
    EXPECT_EQ(trains().getWaitingLot(3, 1), 0) << "colour 3 reads index 0 (mod 3), where nobody waits";
    // Nobody is counted under colour 0, so the total is zero and the lot is 0 instead of a
    // division by it.
    EXPECT_EQ(trains().getWaitingLot(0, 1), 0);
    EXPECT_EQ(trains().getWaitingLot(1, 9), 0) << "no such rail";
}

TEST_F(TrainManagerTest, ATrackTakesNoTrainWhileOneRunsInOrStandsButDoesOnceItLeaves) {
    build(kTwoTracks);
    // A new train enters train_move_in at once. States that do nothing hold it there until the
    // test asks for the next one.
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
    // The request alone changes nothing; changeState applies it. The track is free as soon as the
    // train is in train_move_out, although the train itself still exists.
    train->changeState();
    EXPECT_TRUE(trains().isCreateTrain(1));

    EXPECT_EQ(trains().createTrain(0, 0), nullptr);
    EXPECT_EQ(trains().createTrain(1, 4), nullptr);
}

TEST_F(TrainManagerTest, TrainsThatAskToLeaveAreDeletedAndTheOthersKeepTheirOrder) {
    build(kTwoTracks);
    TrainObject* first = trains().createTrain(1, 0);
    TrainObject* second = trains().createTrain(2, 1);
    // createTrain does not ask isCreateTrain: this second train is made on track 1 while the first
    // is still there. Callers that want one train per track have to ask first.
    TrainObject* third = trains().createTrain(1, 1);
    second->removeRequest = true;
    // The flag is acted on in onUpdate, and a step of zero seconds is enough. Afterwards second
    // points to a deleted train, so only the other two are compared.
    trains().onUpdate(0.0f);
    ASSERT_EQ(trains().getTrainCount(), 2);
    EXPECT_EQ(trains().getTrain(0), first);
    EXPECT_EQ(trains().getTrain(1), third);
}

}  // namespace

namespace {

class TrainGaugeTest : public TrainStationTest {
protected:
    void SetUp() override {
        TrainStationTest::SetUp();
        // Whether a full gauge brings a train, and of which type, is drawn at random; a fixed seed
        // makes the frame counts below repeatable.
        GameRandom::seed(14);
        (*GlobalParam::getInstance())[GLOBAL_PARAM_TRAIN_LEFT].setInt(99);
    }
    void attachSlider() {
        slider = Slider::create();
        scene->addChild(slider);
        // Three types at 33 make allLots 99, the figure behind the filling times below.
        slider->onUpdate();  // the first settling: 33 % for each type
        trains().setSlider(slider);
    }
    // Frames of 0.1 s.
    static void run(int frames) {
        for (int i = 0; i < frames; ++i) trains().onUpdate(0.1f);
    }
    Slider* slider = nullptr;
};

TEST_F(TrainGaugeTest, AFreeTracksGaugeFillsAtTheSlidersPaceAndAFullOneBringsATrain) {
    build(kTwoTracks);
    attachSlider();
    RAIL_INFO* rail = trains().getRailInfo(1);
    // Track 2 fills during all four cases as well. At mark 0 it gains 1.98 a frame and reaches
    // 79.2 after 40 frames; at mark 2 it would pass 100 and spoil the check that no train has
    // come.
    trains().getRailInfo(2)->mark = 0;
    const struct {
        int mark;
        float pace;
    } cases[] = {{0, 1.0f}, {1, 0.5f}, {2, 1.5f}, {3, 1.0f}};
    for (const auto& c : cases) {
        rail->mark = c.mark;
        rail->gaugeValue = 0.0f;
        run(10);
        // A frame adds 99 * 0.1 * pace / 5, so ten frames give 19.8 at pace 1, 9.9 at a half and
        // 29.7 at one and a half.
        EXPECT_NEAR(rail->gaugeValue, 10 * slider->allLots() * 0.1f * c.pace / 5.0f, 1e-3f) << "mark " << c.mark;
    }
    EXPECT_EQ(trains().getTrainCount(), 0);

    // At 99 % a fifth of a gauge a second: full after 51 frames of a tenth, while track 2 at half
    // the pace is halfway.
    rail->mark = 0;
    rail->gaugeValue = 0.0f;
    RAIL_INFO* other = trains().getRailInfo(2);
    other->mark = 1;
    other->gaugeValue = 0.0f;
    int frames = 0;
    // Fifty frames reach 99.0 and the 51st 100.98, and the train is made in that same update. The
    // limit of 500 ends the loop if none comes.
    while (trains().getTrainCount() == 0 && frames < 500) {
        run(1);
        ++frames;
    }
    ASSERT_EQ(trains().getTrainCount(), 1) << "the draws of this seed bring a train at once";
    EXPECT_EQ(frames, 51);
    const TrainObject* train = trains().getTrain(0);
    EXPECT_EQ(train->getRailId(), 1);
    EXPECT_GE(train->getParam(TRAIN_PARAM_TYPE).getInt(), 0);
    EXPECT_LE(train->getParam(TRAIN_PARAM_TYPE).getInt(), 2);
    EXPECT_EQ(rail->gaugeValue, 0.0f);

    // Track 1 has its train: its gauge stands still while track 2's fills, and each gauge shows
    // the value it had at the start of the frame.
    const float before = other->gaugeValue;
    run(10);
    EXPECT_EQ(rail->gaugeValue, 0.0f);
    EXPECT_NEAR(other->gaugeValue - before, 10 * slider->allLots() * 0.1f * 0.5f / 5.0f, 1e-3f);
    // Read before the step, because the bar is drawn from the value before this frame's gain is
    // added; the bar therefore runs one frame behind.
    const float shown = other->gaugeValue;
    run(1);
    EXPECT_FLOAT_EQ(other->gauge->getValueBar()->getScaleX(), shown / 100.0f);
}

TEST_F(TrainGaugeTest, BothTracksGetTrainsThoughTheExitHoldsGroupZero) {
    build(kTwoTracks);
    attachSlider();
    // Even the slowest pace adds 0.99 a frame, so a gauge at 99.99 is full after one step whatever
    // mark its track has.
    for (int id : {1, 2}) trains().getRailInfo(id)->gaugeValue = 99.99f;
    for (int i = 0; i < 30 && trains().getTrainCount() < 2; ++i) {
        for (int id : {1, 2}) {
            // A full gauge may draw no train, so a track that is still free is filled again for
            // another try, up to 30 times. Tracks with a train in the way are left alone.
            if (trains().isCreateTrain(id)) trains().getRailInfo(id)->gaugeValue = 99.99f;
        }
        run(1);
    }
    std::vector<int> rails;
    for (int i = 0; i < trains().getTrainCount(); ++i) rails.push_back(trains().getTrain(i)->getRailId());
    // Which track gets its train first depends on the draws, so the ids are sorted. Comparing the
    // whole list also rules out two trains on one track.
    std::sort(rails.begin(), rails.end());
    EXPECT_EQ(rails, (std::vector<int>{1, 2}));
}

TEST_F(TrainGaugeTest, WithoutASliderTheGaugesStayEmptyAndNoTrainComes) {
    build(kTwoTracks);
    run(20 * 60 * 10);  // twenty minutes of an idle title
    for (int id : {1, 2}) EXPECT_EQ(trains().getRailInfo(id)->gaugeValue, 0.0f);
    EXPECT_EQ(trains().getTrainCount(), 0);
}

TEST_F(TrainGaugeTest, OnceNoTrainIsLeftNoneComes) {
    build(kTwoTracks);
    attachSlider();
    (*GlobalParam::getInstance())[GLOBAL_PARAM_TRAIN_LEFT].setInt(0);
    // A minute is ample: at the slowest pace a gauge needs 102 frames to fill, so only the count
    // of trains left can hold them back.
    run(600);
    EXPECT_EQ(trains().getTrainCount(), 0);
}

TEST_F(TrainGaugeTest, TheGaugeHangsFourRailsBeforeTheStopOrAtTheStartOfAShortTrack) {
    // Track 1 stops two rails after its start at the edge; track 2 runs left and stops six in.
    build({{
        "1-2-------3#",
        "##bbb#######",
        "############",
        "6~~~5~~~~~4#",
        "####CCC#####",
    }});
    // Track 1 stops at column 2, and four rails earlier would be column -2, off the map, so the
    // gauge sits at the start, column 0. Track 2 runs left and stops at column 4, so four rails
    // before that is column 8.
    const struct {
        int id;
        Vector3 gaugeAt;
    } cases[] = {{1, {0, 0, 0}}, {2, {8, 0, 3}}};
    for (const auto& c : cases) {
        const GaugeSprite* gauge = trains().getRailInfo(c.id)->gauge;
        ASSERT_NE(gauge, nullptr);
        Vector3 screen;
        QuarterViewManager::getInstance()->calc(screen, c.gaugeAt);
        EXPECT_FLOAT_EQ(gauge->getPosition().x, screen.x) << "rail " << c.id;
        EXPECT_FLOAT_EQ(gauge->getPosition().y, screen.y) << "rail " << c.id;
        EXPECT_EQ(gauge->getParent(), layer->getEffectBand(0));
    }
}

TEST_F(TrainGaugeTest, TheTitleDemoBuildsNoGauges) {
    (*GlobalParam::getInstance())[GLOBAL_PARAM_DEMO].setInt(1);
    // The demo flag has to be set before this call, because the gauges are made together with the
    // rails.
    build(kTwoTracks);
    for (int id : {1, 2}) EXPECT_EQ(trains().getRailInfo(id)->gauge, nullptr);
}

}  // namespace
