// The passenger's picture: animation names and facings, the lift above its floor, and how it
// shows on other floors; and where its every-frame state lies in memory.

#include <gtest/gtest.h>

#include "engine/cache/AnimationCache.h"
#include "sim/SimAnimation.h"
#include "support/PassengerTest.h"
#include "world/AnimationSprite.h"
#include "world/QuarterViewManager.h"

namespace {

class CharaObjectTest : public PassengerTest {};

TEST_F(CharaObjectTest, FourDirectionsShowTwoDrawingsMirroredForUpAndRight) {
    struct Case {
        int dir;
        const char* name;
        bool flipped;
    };
    // Directions 0 and 3 share the lu drawing and 1, 2 and 4 the ld one; only 0 and 1 are
    // mirrored, so 4 shows the same as 2.
    const Case cases[] = {{0, "chara5_walk_lu", true},
                          {1, "chara5_walk_ld", true},
                          {2, "chara5_walk_ld", false},
                          {3, "chara5_walk_lu", false},
                          {4, "chara5_walk_ld", false}};
    CharaObject* c = loosePassenger({0, 0, 0});
    // setAnimation is given no colour, so the passenger carries the same 5 that getFileName gets
    // below.
    c->param(CHARA_PARAM_COLOR).setInt(5);
    for (const Case& k : cases) {
        EXPECT_EQ(SimAnimation::getFileName(5, "walk", k.dir), k.name);
        EXPECT_NE(engine::AnimationCache::getInstance()->getAnimation(k.name), nullptr);
        c->setAnimation("walk", k.dir);
        EXPECT_EQ(c->param(CHARA_PARAM_ANIME_DIR).getInt(), k.dir);
        EXPECT_EQ(c->getAnimationSprite()->isFlippedX(), k.flipped) << k.dir;
        // One passenger goes through all five cases, so a count of one shows that each new
        // animation replaces the last instead of running beside it.
        EXPECT_EQ(c->getAnimationSprite()->getNumberOfRunningActions(), 1u);
    }
    for (const char* name : {"chara0_stand_ld", "chara7_slip_lu"}) {
        EXPECT_NE(engine::AnimationCache::getInstance()->getAnimation(name), nullptr) << name;
    }
}

TEST_F(CharaObjectTest, APassengerHalfWayUpIsDrawnFortyPointsAboveItsGroundPoint) {
    build({{"####"}, {"####"}});
    CharaObject* c = loosePassenger({2, 1.5f, 3});
    c->param(CHARA_PARAM_FLOOR).setInt(1);
    // No frame is run here, so this call comes after the floor is set and before the screen
    // position is read.
    c->setZOrder();
    Vector3 ground;
    // The same x and z at height 0 give the ground point, so the difference in y is the lift
    // alone.
    QuarterViewManager::getInstance()->calc(ground, {2, 0, 3});
    EXPECT_FLOAT_EQ(c->getScreenPosition().x, ground.x);
    EXPECT_FLOAT_EQ(c->getScreenPosition().y, ground.y + 40.0f);
}

TEST_F(CharaObjectTest, OnAnotherFloorHalfFaintAndAHiddenPassengerStaysHidden) {
    CharaObject* c = loosePassenger({0, 1, 0});
    c->setTargetFloor(1);
    EXPECT_EQ(c->getSprite()->getOpacity(), 255);
    c->setTargetFloor(0);
    EXPECT_EQ(c->getSprite()->getOpacity(), 127);
    // Floor 1 is the one that showed this passenger at full opacity, so going back to it must
    // restore the opacity without making the sprite visible.
    c->setVisible(false);
    c->setTargetFloor(1);
    EXPECT_FALSE(c->getSprite()->isVisible());
}

}  // namespace

namespace {

TEST_F(CharaObjectTest, APassengerIsPlacedOnScreenTheMomentItIsAdded) {
    build({{"####", "####"}});
    CharaObject* c = State::createChara(nullptr, {3, 0, 1}, 0, 0);
    ASSERT_NE(c, nullptr);
    Vector3 drawn;
    // Taken from the position the passenger ended up with; no frame has run since createChara, so
    // the sprite must already be in place.
    QuarterViewManager::getInstance()->calc(drawn, c->getPosition());
    EXPECT_FLOAT_EQ(c->getSprite()->getPosition().x, drawn.x);
    EXPECT_FLOAT_EQ(c->getSprite()->getPosition().y, drawn.y);
}

// A crowd too large for the caches has only the first bytes of each passenger asked for ahead of
// its frame: a member added in front would push what every frame reads past them.
TEST_F(CharaObjectTest, WhatEveryFrameReadsLiesWithinTheBytesAskedForAhead) {
    CharaObject* c = loosePassenger({0, 0, 0});
    // True if the whole field, not just its start, lies within the first bytes of the object: with
    // a limit of 128, 12 bytes at offset 120 would end at 132 and fail.
    const auto within = [](const void* object, const void* field, std::size_t size, std::size_t bytes) {
        const auto offset = static_cast<std::size_t>(static_cast<const char*>(field) - static_cast<const char*>(object));
        return offset + size <= bytes;
    };
    // A slot that comes to be read every frame belongs in this list, since only the slots named
    // here are checked.
    for (const int slot : {CHARA_PARAM_TILE, CHARA_PARAM_NEXT_TILE, CHARA_PARAM_MOVE_DIR, CHARA_PARAM_TURN_OFFSET,
                           CHARA_PARAM_TARGET, CHARA_PARAM_SPEED, CHARA_PARAM_ANIME_DIR, CHARA_PARAM_FLOOR,
                           CHARA_PARAM_PHASE, CHARA_PARAM_STATE_WORK, CHARA_PARAM_SLOPE_TO, CHARA_PARAM_SLOPE_SWITCH,
                           CHARA_PARAM_SLOPE_RATE, CHARA_PARAM_SLOPE_SWITCHED, CHARA_PARAM_LANE_X, CHARA_PARAM_LANE_Z}) {
        EXPECT_TRUE(within(c, &c->param(slot), sizeof(Var), BaseObject::kEveryFrameBytes)) << slot;
    }
    EXPECT_TRUE(within(c, &c->getPosition(), sizeof(Vector3), BaseObject::kEveryFrameBytes));
    EXPECT_TRUE(within(c, &c->depthFrozen, sizeof(bool), BaseObject::kEveryFrameBytes));
    EXPECT_TRUE(within(c, &c->nextChosenOn, sizeof(c->nextChosenOn), BaseObject::kEveryFrameBytes));
}

}  // namespace
