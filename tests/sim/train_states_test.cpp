// A train's four states on a small station: running in and slowing to its stop, letting off its
// waves, taking on the passengers of its colour (each counted once), leaving past the end of the
// track, and the title demo where everyone boards and nobody gets off.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "math/GameRandom.h"
#include "math/ObjHitManager.h"
#include "sim/CharaObject.h"
#include "sim/CreateChara.h"
#include "sim/SimAnimation.h"
#include "sim/StateMove.h"
#include "sim/TrainObject.h"
#include "math/Direction.h"
#include "support/TrainStation.h"
#include "world/GameSprite.h"
#include "world/QuarterViewManager.h"

namespace {

// Track 1 runs right under its three spots (facing "upper": no doors drawn); track 2 runs left
// over its spots (facing "down": doors open). The exit is group 0; column 12 joins everything.
const std::vector<FloorPlan> kStation = {{
    "a############",
    "######bbb####",
    "1-------2--3#",
    "#############",
    "6~~5~~~~~~~4#",
    "###CCC#######",
    "#############",
}};

// Twenty frames make a second, so a speed of 2 tiles a second is a step of 0.1 tile.
constexpr float kFrame = 0.05f;

class TrainStatesTest : public TrainStationTest {
protected:
    void SetUp() override {
        TrainStationTest::SetUp();
        // A fixed seed makes the random choices of passengers and trains repeat from run to run.
        GameRandom::seed(7);
        SimAnimation::load();
        // Set before the station is built; the tests below count down from these two values, 10
        // trains left and 5 until the rush.
        global(GLOBAL_PARAM_TRAIN_LEFT).setInt(10);
        global(GLOBAL_PARAM_RUSH_COUNT).setInt(5);
        build(kStation);
    }
    void TearDown() override {
        TrainStationTest::TearDown();
        // The hit manager is a singleton and would otherwise carry its contents into the next
        // test.
        ObjHitManager::deleteInstance();
    }
    // Returns a reference, so the tests can both set a slot and read it.
    static Var& global(int slot) { return (*GlobalParam::getInstance())[slot]; }

    // One frame of play: passengers, then trains.
    static void frame() {
        Lib::Device::getInstance()->onUpdate(kFrame);
        ObjectManager::getInstance()->onUpdate(kFrame);
        trains().onUpdate(kFrame);
    }
    // Frames until the train is in `state`; false when it never gets there.
    static bool runUntil(TrainObject* train, const std::string& state, int limit = 2000) {
        // The state is tested before the frame is run, so a train already in it does not move. The
        // default limit of 2000 frames is 100 seconds of play.
        for (int i = 0; i < limit; ++i) {
            if (train->getStateName() == state) return true;
            frame();
        }
        return false;
    }
    // A passenger of `color` waiting at spot `spot` of rail `rail`.
    CharaObject* waiting(int rail, int spot, int color) {
        // Puts the passenger on the spot itself, with that spot as its target, and enters "goal"
        // directly, which skips the walk through the station.
        SimTile* tile = trains().getRailInfo(rail)->goalTiles.get(spot);
        CharaObject* c = State::createChara(layer, tile->getPosition(), color, tile->getTargetIndex());
        State::changeState(c, "goal");
        return c;
    }
    // A train of `type` standing at the stop of `rail` in `state`.
    TrainObject* standing(int rail, int type, const std::string& state) {
        // Skips the run-in. The train is moved to the stop before the state is entered, and the
        // tests read what entering did without running a frame first.
        TrainObject* train = trains().createTrain(rail, type);
        train->setPosition(trains().getRailInfo(rail)->stopPos);
        State::changeState(train, state);
        return train;
    }
    static int passengers() { return ObjectManager::getInstance()->getPassengerCount(); }
    // The cast relies on passengers being CharaObjects, and i has to be below passengers().
    static CharaObject* passenger(int i) { return static_cast<CharaObject*>(ObjectManager::getInstance()->getPassenger(i)); }
};

TEST_F(TrainStatesTest, ATrainRunsInAtUpToTwoTilesASecondSlowsNearItsStopAndSoundsItsArrivalOnce) {
    TrainObject* train = trains().createTrain(1, 0);
    EXPECT_EQ(train->getPosition(), Vector3(0, 0, 2));
    EXPECT_EQ(global(GLOBAL_PARAM_TRAIN_LEFT).getInt(), 9);
    EXPECT_EQ(audio().count("playEffect", "se_trainin5.mp3"), 1u);
    float fastest = 0.0f, last = 0.0f;
    int frames = 0;
    while (train->getStateName() == "train_move_in" && frames++ < 1000) {
        // The train's step is measured as the difference over one frame. The state is checked
        // before each pass, so `last` ends up holding the step that reached the stop.
        const float before = train->getPosition().x;
        frame();
        last = train->getPosition().x - before;
        fastest = std::max(fastest, last);
        EXPECT_EQ(train->getPosition().z, 2.0f);
    }
    EXPECT_EQ(train->getStateName(), "train_stop_out");
    // Full speed gives 0.1 tile a frame, and the final 0.5 tile a second gives 0.025.
    EXPECT_NEAR(fastest, 2.0f * kFrame, 1e-5f);
    EXPECT_NEAR(last, 0.5f * kFrame, 1e-5f);
    // The stop is at x = 8. The train may pass it by less than one slow step, so it ends between 8
    // and 8.025.
    EXPECT_GE(train->getPosition().x, 8.0f);
    EXPECT_LT(train->getPosition().x, 8.0f + 0.5f * kFrame);
    EXPECT_EQ(audio().count("playEffect", "se_train_movein.mp3"), 1u);
    runUntil(train, "train_move_out");
    // Runs the train off the track as well, because the arrival sound could otherwise be played
    // again unnoticed on the way out.
    for (int i = 0; i < 2000 && trains().getTrainCount() > 0; ++i) frame();
    EXPECT_EQ(trains().getTrainCount(), 0);
    EXPECT_EQ(audio().count("playEffect", "se_train_movein.mp3"), 1u) << "not again while leaving";
}

TEST_F(TrainStatesTest, DoorsOpenAtSpotsFacingDownAndASegmentStandsBeforeEverySpot) {
    for (int rail : {1, 2}) {
        SCOPED_TRACE("rail " + std::to_string(rail));
        TrainObject* train = trains().createTrain(rail, 0);
        const RAIL_INFO* info = trains().getRailInfo(rail);
        train->setPosition(info->stopPos);
        std::vector<GameSprite*> closed;
        for (int i = 0; i < 9; ++i) closed.push_back(train->getUpperSprite(i));
        State::changeState(train, "train_stop_out");
        // Only track 2 gets new upper pictures; on track 1 the pointers must stay the same.
        for (int i = 0; i < 9; ++i) EXPECT_EQ(train->getUpperSprite(i) != closed[i], rail == 2) << "segment " << i;
        // Boarders step one tile from their spot toward the track, onto a segment of the train.
        for (int s = 0; s < info->goalTiles.getCount(); ++s) {
            const Vector3 spot = info->goalTiles.get(s)->getPosition();
            // The distance from the stop in tiles is the segment number, rounded by the added
            // half. On track 2 the stop is at x = 3, so the spot at x = 5 belongs to segment 2.
            const int segment = int(std::abs(spot.x - info->stopPos.x) + 0.5f);
            ASSERT_LT(segment, 9) << "spot " << s;
            // Direction 3 runs left, where the pairs count from the tail: segment 2 is pair 6.
            const int pair = info->dir == 3 ? 8 - segment : segment;
            Vector3 screen;
            // Combines the column of the spot with the row of the track, which is the tile a
            // boarder steps onto.
            QuarterViewManager::getInstance()->calc(screen, Vector3(spot.x, 0, info->stopPos.z));
            EXPECT_FLOAT_EQ(train->getUpperSprite(pair)->getPosition().x, screen.x) << "spot " << s;
            EXPECT_FLOAT_EQ(train->getUpperSprite(pair)->getPosition().y, screen.y) << "spot " << s;
        }
        trains().deleteObject(train);
    }
    // Both trains sound their doors, even though the one on track 1 changes no picture.
    EXPECT_EQ(audio().count("playEffect", "se_trainopen.mp3"), 2u);
}

TEST_F(TrainStatesTest, ATypeZeroTrainLetsOffTwoLeavingWavesPerEighteenWaitingThenTransfers) {
    const RAIL_INFO* rail = trains().getRailInfo(1);
    // Has to come before the train enters its state, since the number of leaving waves is already
    // read right after that.
    WaitingCount::getInstance()->add(1, rail->mark, 18);
    TrainObject* train = standing(1, 0, "train_stop_out");
    ASSERT_EQ(train->getParam(TRAIN_PARAM_EXIT_WAVES).getInt(), 2);
    ASSERT_TRUE(runUntil(train, "train_stop_in"));
    ASSERT_EQ(passengers(), 12);  // 4 waves of one passenger per spot
    const int outColor = train->getParam(TRAIN_PARAM_OUT_COLOR).getInt();
    EXPECT_NE(outColor, 0);
    for (int i = 0; i < passengers(); ++i) {
        const CharaObject* c = passenger(i);
        const int color = c->param(CHARA_PARAM_COLOR).getInt();
        // The target index holds its group above the lowest four bits: 35 >> 4 is 2.
        const int group = c->param(CHARA_PARAM_TARGET).getInt() >> 4;
        SCOPED_TRACE("passenger " + std::to_string(i));
        // Passengers are listed in the order they were let off. Two leaving waves at three spots
        // are numbers 0 to 5, and the two transfer waves are 6 to 11.
        if (i < 6) {
            EXPECT_TRUE(color == 3 || color == 7);
            EXPECT_EQ(group, 0) << "to the exit";
        } else {
            // Colours four apart belong together, so a transfer passenger may have either of the
            // two.
            EXPECT_TRUE(color == outColor || color == outColor + 4);
            EXPECT_EQ(group, 2) << "to the other platform";
        }
        EXPECT_EQ(c->getObjHit() != nullptr, i < 3) << "only the first wave collides";
    }
}

TEST_F(TrainStatesTest, WavesAreLetOffAFifthOfASecondApartFourThreeFiveAndThreeByType) {
    const int waves[] = {4, 3, 5, 3};
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        // Passengers of the earlier trains may still be in the station, so only the increase is
        // compared: type 0 must add 3 * 4 = 12.
        const int before = passengers();
        TrainObject* train = standing(1, type, "train_stop_out");
        runUntil(train, type == 3 ? "train_move_out" : "train_stop_in");
        EXPECT_EQ(passengers() - before, 3 * waves[type]);
        trains().deleteObject(train);
    }
}

TEST_F(TrainStatesTest, ATrainTakesEveryWaitingPassengerOfItsColourOnItsTrackAndCountsEachOnce) {
    std::map<CharaObject*, int> colors;
    // Colours 1 and 5 are equal modulo 4 and both match this train; 2 and 4 must stay behind.
    for (int color : {1, 5, 2, 4}) colors[waiting(1, 0, color)] = color;
    CharaObject* elsewhere = waiting(2, 0, 1);
    for (int i = 0; i < 20; ++i) frame();  // they reach their places
    EXPECT_EQ(WaitingCount::getInstance()->getRail(1, 1), 2);

    // Starting at boarding skips the letting off, so no new passengers disturb the counts below.
    TrainObject* train = standing(1, 1, "train_stop_in");
    State::changeState(train, "train_stop_in");  // entering again counts nobody twice
    // Boarders are counted when the state is entered, before they have left their spot.
    EXPECT_EQ(global(GLOBAL_PARAM_PEOPLE).getInt(), 2);
    for (const auto& [c, color] : colors) EXPECT_EQ(c->isChangeState(), color % 4 == 1) << color;
    EXPECT_FALSE(elsewhere->isChangeState());

    ASSERT_TRUE(runUntil(train, "train_move_out"));
    frame();  // the object manager deletes the boarders
    // Five were made and two boarded, which leaves colours 2 and 4 here and the one on track 2.
    EXPECT_EQ(passengers(), 3);
    EXPECT_EQ(global(GLOBAL_PARAM_PEOPLE).getInt(), 2);
    EXPECT_EQ(WaitingCount::getInstance()->getRail(1, 1), 0);
    EXPECT_EQ(WaitingCount::getInstance()->getRail(1, 2), 1);
    EXPECT_EQ(WaitingCount::getInstance()->getRail(2, 1), 1);
    SimTile* spot = trains().getRailInfo(1)->goalTiles.get(0);
    // The two who stay keep their reservations, while those of the boarders are given back.
    EXPECT_EQ(spot->getParam(TILE_PARAM_RESERVE).getInt(), 2);
    EXPECT_EQ(spot->updateGoalNum(), 2) << "the boarders' wait places are free";
}

TEST_F(TrainStatesTest, ManyBoardersAtOneSpotShowAResultAndThirteenAFever) {
    // The cases sit around the limits: two boarders show nothing, three already give a caption,
    // and seven are still too few for a fever.
    const struct {
        int boarders;
        bool caption, fever;
    } cases[] = {{13, true, true}, {7, true, false}, {3, true, false}, {2, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.boarders) + " boarders");
        for (int i = 0; i < c.boarders; ++i) waiting(1, 1, 0);
        for (int i = 0; i < 40; ++i) frame();
        // Effects and sounds from earlier cases may still be counted, so each case compares with
        // the numbers just before its train.
        const std::size_t effects = layer->getEffectBand(0)->getChildren().size();
        const std::size_t fevers = audio().count("playEffect", "se_fever.mp3");
        TrainObject* train = standing(1, 0, "train_stop_in");
        EXPECT_EQ(layer->getEffectBand(0)->getChildren().size(), effects + (c.caption ? 1 : 0));
        EXPECT_EQ(audio().count("playEffect", "se_fever.mp3"), fevers + (c.fever ? 1 : 0));
        ASSERT_TRUE(runUntil(train, "train_move_out"));
        trains().deleteObject(train);
        // One more frame lets the object manager delete the boarders, so the next case does not
        // count them again.
        frame();
    }
}

TEST_F(TrainStatesTest, ALeavingTrainRunsNineTilesPastTheEndIsRemovedAndCountsTowardTheRush) {
    TrainObject* train = standing(1, 0, "train_move_out");
    EXPECT_EQ(global(GLOBAL_PARAM_RUSH_COUNT).getInt(), 4);
    EXPECT_EQ(global(GLOBAL_PARAM_TRAIN_COUNT).getInt(), 1);
    EXPECT_EQ(audio().count("playEffect", "se_trainmoveout.mp3"), 1u);
    float x = 0.0f;
    int frames = 0;
    while (trains().getTrainCount() == 1 && frames++ < 2000) {
        // Kept before each frame, because the train no longer exists once the loop ends.
        x = train->getPosition().x;
        frame();
    }
    EXPECT_EQ(trains().getTrainCount(), 0);
    // The track ends at x = 11 and the train is nine tiles long, so it goes at x = 20. One step is
    // 0.1, so the last position seen lies above 19.9.
    EXPECT_GT(x, 11.0f + 9.0f - 2.0f * kFrame);
    EXPECT_LE(x, 20.0f);
    EXPECT_FALSE(global(GLOBAL_PARAM_STAGE_END).getBool()) << "trains are left";
}

TEST_F(TrainStatesTest, TheGameEndsWhenTheLastTrainHasLeftNotWhileAnotherStillBoards) {
    standing(1, 0, "train_move_out");
    standing(2, 0, "train_stop_in");
    // Set after both trains are made, because making a train takes one off this number.
    global(GLOBAL_PARAM_TRAIN_LEFT).setInt(0);
    waiting(2, 0, 0);  // keeps the second train boarding a while
    for (int i = 0; i < 2000 && trains().getTrainCount() == 2; ++i) frame();
    ASSERT_EQ(trains().getTrainCount(), 1);
    // No trains are left to come, but the second is still on its track, so the stage must go on.
    EXPECT_FALSE(global(GLOBAL_PARAM_STAGE_END).getBool());
    for (int i = 0; i < 4000 && trains().getTrainCount() == 1; ++i) frame();
    EXPECT_EQ(trains().getTrainCount(), 0);
    EXPECT_TRUE(global(GLOBAL_PARAM_STAGE_END).getBool());
}

TEST_F(TrainStatesTest, InTheTitleDemoEveryWaitingPassengerBoardsEveryTrainAndNobodyGetsOff) {
    // Set before the train exists, so that it applies to every state the train goes through.
    global(GLOBAL_PARAM_DEMO).setInt(1);
    // Spreads the eight colours over the three spots as three, three and two.
    for (int color = 0; color < 8; ++color) waiting(1, color % 3, color);
    for (int i = 0; i < 40; ++i) frame();
    TrainObject* train = trains().createTrain(1, 2);
    ASSERT_TRUE(runUntil(train, "train_move_out"));
    frame();
    // Outside the demo a type 2 train lets off five waves of three. An empty station therefore
    // shows both that all eight boarded and that nobody got off.
    EXPECT_EQ(passengers(), 0);
    EXPECT_EQ(global(GLOBAL_PARAM_PEOPLE).getInt(), 8);
}

}  // namespace
