// The passenger's picture: animation names and facings, the lift above its floor, and how it
// shows on other floors.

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
    const Case cases[] = {{0, "chara5_walk_lu", true},
                          {1, "chara5_walk_ld", true},
                          {2, "chara5_walk_ld", false},
                          {3, "chara5_walk_lu", false},
                          {4, "chara5_walk_ld", false}};
    CharaObject* c = loosePassenger({0, 0, 0});
    c->param(CHARA_PARAM_COLOR).setInt(5);
    for (const Case& k : cases) {
        EXPECT_EQ(SimAnimation::getFileName(5, "walk", k.dir), k.name);
        EXPECT_NE(engine::AnimationCache::getInstance()->getAnimation(k.name), nullptr);
        c->setAnimation("walk", k.dir);
        EXPECT_EQ(c->param(CHARA_PARAM_ANIME_DIR).getInt(), k.dir);
        EXPECT_EQ(c->getAnimationSprite()->isFlippedX(), k.flipped) << k.dir;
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
    c->setZOrder();
    Vector3 ground;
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
    QuarterViewManager::getInstance()->calc(drawn, c->getPosition());
    EXPECT_FLOAT_EQ(c->getSprite()->getPosition().x, drawn.x);
    EXPECT_FLOAT_EQ(c->getSprite()->getPosition().y, drawn.y);
}

}  // namespace
