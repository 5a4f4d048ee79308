// The shared movement helpers: the next tile by depth, the turn offset, one frame's step with its
// slow-down, halving and fallback, tile bookkeeping, and a train's motion along its track.

#include <gtest/gtest.h>

#include "math/CMath_ios.h"
#include "math/Direction.h"
#include "sim/StateMove.h"
#include "sim/TrackMotion.h"
#include "support/NearVector.h"
#include "support/PassengerTest.h"

namespace {

class StateMoveTest : public PassengerTest {};

TEST_F(StateMoveTest, TheNextTileHasTheSmallestDepthAndTiesGoToTheLowerDirection) {
    build({{"a#", "##", ".#"}});
    // Up and left of (1, 1) are both two steps from the target: up wins.
    CharaObject* c = loosePassenger({1, 0, 1});
    State::setCurrentTile(c);
    State::setTargetTile(c, true);
    EXPECT_EQ(c->tileParam(CHARA_PARAM_NEXT_TILE), tile(1, 0, 0));
    EXPECT_EQ(c->param(CHARA_PARAM_MOVE_DIR).getInt(), State::SIM_DIR_UPPER);
}

TEST_F(StateMoveTest, ATileWithoutLinksGivesNoTargetAndNoStep) {
    build({{"a.#"}});
    CharaObject* alone = loosePassenger({2, 0, 0});
    State::setCurrentTile(alone);
    State::setTargetTile(alone, true);
    EXPECT_EQ(alone->tileParam(CHARA_PARAM_NEXT_TILE), nullptr);
    EXPECT_EQ(alone->param(CHARA_PARAM_MOVE_DIR).getInt(), State::SIM_DIR_NUM);
    Vector3 move;
    State::moveTargetTile(move, alone);
    EXPECT_EQ(move, VECTOR3_ZERO);
}

TEST_F(StateMoveTest, ThePassengerTurnsAtItsOffsetBeforeOrPastTheCentre) {
    build({{"a####"}});
    struct Case {
        float offset, x;
        bool keeps;
    };
    // Walking right toward column 2; choosing anew from column 1 turns back left to the target.
    const Case cases[] = {
        {0.4f, 1.59f, true},  {0.4f, 1.6f, false},  {-0.4f, 2.39f, true},
        {-0.4f, 2.41f, false}, {0.0f, 1.4f, false}, {0.0f, 1.9f, true},
    };
    for (const Case& k : cases) {
        CharaObject* c = loosePassenger({k.x, 0, 0});
        c->param(CHARA_PARAM_TURN_OFFSET).setFloat(k.offset);
        setTile(c, CHARA_PARAM_TILE, tile(1, 0, 0));
        setTile(c, CHARA_PARAM_NEXT_TILE, tile(2, 0, 0));
        c->param(CHARA_PARAM_MOVE_DIR).setInt(State::SIM_DIR_RIGHT);
        State::setTargetTile(c, false);
        EXPECT_EQ(c->tileParam(CHARA_PARAM_NEXT_TILE), k.keeps ? tile(2, 0, 0) : tile(0, 0, 0))
            << "offset " << k.offset << " at " << k.x;
    }
}

TEST_F(StateMoveTest, TroubleSlowsToAFifthExceptOnTargetsAndLongFramesCountAsATenthOfASecond) {
    build({{"#####", "##a##"}});
    struct Case {
        int column, row, level;
        float dt, expected;
    };
    const Case cases[] = {
        {1, 0, 0, 0.05f, 0.075f}, {1, 0, 2, 0.05f, 0.015f}, {1, 0, 4, 0.05f, 0.015f},
        {2, 1, 3, 0.05f, 0.075f},  // a target tile keeps full speed
        {1, 0, 0, 0.5f, 0.15f},    // capped at 0.1 s
    };
    for (const Case& k : cases) {
        tile(k.column, 0, k.row)->getParam(TILE_PARAM_FLOOR_LEVEL).setInt(k.level);
        setFrame(k.dt);
        CharaObject* c = loosePassenger({float(k.column), 0, float(k.row)}, 1.5f);
        setTile(c, CHARA_PARAM_TILE, tile(k.column, 0, k.row));
        setTile(c, CHARA_PARAM_NEXT_TILE, tile(k.column + 1, 0, k.row));
        c->param(CHARA_PARAM_MOVE_DIR).setInt(State::SIM_DIR_RIGHT);
        Vector3 move;
        State::moveTargetTile(move, c);
        EXPECT_TRUE(nearVector(move, {k.expected, 0, 0}, 1e-6f)) << k.column << "/" << k.row << " level " << k.level;
        tile(k.column, 0, k.row)->getParam(TILE_PARAM_FLOOR_LEVEL).setInt(0);
    }
}

TEST_F(StateMoveTest, AStepIntoAWallIsHalvedDownToTwoThousandthsThenHeadsForTheTarget) {
    build({{"#.", "##"}});
    setFrame(0.1f);
    auto stepFrom = [&](float x) {
        CharaObject* c = loosePassenger({x, 0, 0});
        setTile(c, CHARA_PARAM_TILE, tile(0, 0, 0));
        setTile(c, CHARA_PARAM_NEXT_TILE, tile(0, 0, 1));
        c->param(CHARA_PARAM_MOVE_DIR).setInt(State::SIM_DIR_RIGHT);
        Vector3 move;
        State::moveTargetTile(move, c);
        return move;
    };
    // 0.1 and 0.05 would cross into the wall at 0.5; 0.025 does not.
    EXPECT_TRUE(nearVector(stepFrom(0.45f), {0.025f, 0, 0}, 1e-6f));
    // Even 0.0016 crosses: straight for the target's centre at full speed instead.
    Vector3 toward(-0.499f, 0, 1);
    CMath_ios::vector3Normalize(toward);
    EXPECT_TRUE(nearVector(stepFrom(0.499f), toward * 0.1f, 1e-6f));
}

// Row 1 is a corridor wider than the way: the route turns up at column 2 to the exit 'a', and
// column 3 lies beyond the turn.
const FloorPlan kCorner = {"..a.", "####"};

TEST_F(StateMoveTest, ALongFrameStepEndsJustPastTheTurnRatherThanOverTheTilesFarEdge) {
    build({kCorner});
    struct Case {
        float dt, x, expected;
    };
    // Walking right toward column 2 at 1.8 tiles a second, turning 0.4 past its centre.
    const Case cases[] = {
        {0.1f, 2.3f, 0.101f},     // 0.18 would end 0.02 short of the edge: to the turn and a thousandth
        {0.1f, 2.2f, 0.18f},      // ends at 2.38, clear of the edge
        {0.1f, 1.6f, 0.18f},      // far from the edge
        {1.0f / 30, 2.39f, 0.06f},  // a short frame keeps its full step even next to the turn
    };
    for (const Case& k : cases) {
        setFrame(k.dt);
        CharaObject* c = loosePassenger({k.x, 0, 1}, 1.8f);
        c->param(CHARA_PARAM_TURN_OFFSET).setFloat(-0.4f);
        setTile(c, CHARA_PARAM_TILE, tile(2, 0, 1));
        setTile(c, CHARA_PARAM_NEXT_TILE, tile(2, 0, 1));
        c->param(CHARA_PARAM_MOVE_DIR).setInt(State::SIM_DIR_RIGHT);
        Vector3 move;
        State::moveTargetTile(move, c);
        EXPECT_TRUE(nearVector(move, {k.expected, 0, 0}, 1e-5f)) << "dt " << k.dt << " from " << k.x;
    }
}

TEST_F(StateMoveTest, AtTenFramesASecondTheLatestTurnerStillTakesTheCorner) {
    build({kCorner});
    setFrame(0.1f);
    // Every start along the corridor, so that some frame lands in each part of the turn's tile.
    for (int start = 0; start < 20; ++start) {
        CharaObject* c = State::createChara(nullptr, {0.01f * float(start), 0, 1}, 0, 0);
        ASSERT_NE(c, nullptr);
        c->param(CHARA_PARAM_SPEED).setFloat(1.8f);
        c->param(CHARA_PARAM_TURN_OFFSET).setFloat(-0.4f);
        int frame = 0;
        while (c->getStateName() == "walk" && frame++ < 100) frames(1);
        EXPECT_EQ(c->getStateName(), "gate") << "from x = " << 0.01f * float(start);
        ObjectManager::getInstance()->deleteObject(c);
    }
}

TEST_F(StateMoveTest, OverNoTileThePassengerKeepsItsTileButLeavesEveryChain) {
    build({{"##"}});
    CharaObject* c = loosePassenger({0, 0, 0});
    State::setCurrentTile(c);
    EXPECT_EQ(tile(0, 0, 0)->getObjectChain()->getNext(), c);
    c->setPosition(Vector3(2.0f, 0, 0));
    State::setCurrentTile(c);
    EXPECT_EQ(c->tileParam(CHARA_PARAM_TILE), tile(0, 0, 0));
    EXPECT_EQ(c->tileParam(CHARA_PARAM_PREV_TILE), tile(0, 0, 0));
    EXPECT_EQ(tile(0, 0, 0)->getObjectChain()->getNext(), nullptr);
    c->setPosition(Vector3(1.0f, 0, 0));
    State::setCurrentTile(c);
    EXPECT_EQ(c->tileParam(CHARA_PARAM_TILE), tile(1, 0, 0));
    EXPECT_EQ(tile(1, 0, 0)->getObjectChain()->getNext(), c);
}

TEST(TrackMotionTest, ReachingCountsTheFarEndAndTrainsSlowNearTheirStop) {
    struct Case {
        int dir;
        Vector3 from, next, point;
        bool reached;
    };
    const Case cases[] = {
        {1, {3.0f, 0, 0}, {3.1f, 0, 0}, {3.1f, 0, 0}, true},
        {1, {3.0f, 0, 0}, {3.1f, 0, 0}, {3.0f, 0, 0}, false},
        {3, {3.1f, 0, 0}, {3.0f, 0, 0}, {3.1f, 0, 0}, true},
        {2, {0, 0, 3.0f}, {0, 0, 3.1f}, {0, 0, 3.1f}, true},
        {0, {0, 0, 3.0f}, {0, 0, 3.1f}, {3.05f, 0, 5}, false},  // along z only z counts
    };
    for (const Case& c : cases) EXPECT_EQ(State::isReachOnTrack(c.dir, c.from, c.next, c.point), c.reached);

    Lib::Device::getInstance()->onUpdate(0.05f);
    Vector3 out;
    EXPECT_FLOAT_EQ(State::getTrackAddVector(out, 1, {10, 0, 0}, {5, 0, 0}), 2.0f);
    EXPECT_TRUE(nearVector(out, {0.1f, 0, 0}, 1e-6f));
    EXPECT_FLOAT_EQ(State::getTrackAddVector(out, 2, {0, 0, 5}, {0, 0, 4.9f}), 0.5f);
    EXPECT_TRUE(nearVector(out, {0, 0, 0.025f}, 1e-6f));
    Lib::Device::deleteInstance();
}

}  // namespace
