/*
 * Plays short frame animations on a sprite and reads off the texture rectangle which picture is
 * showing. The set-up cuts one strip into four frames and registers two animations by name in the
 * shared cache, where the sprite looks them up. The runner's frame time equals the delay of an
 * animation frame, so one run step is one picture further and the tests can count in steps.
 */
#include "world/AnimationSprite.h"

#include <gtest/gtest.h>

#include "engine/cache/AnimationCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessRunner.h"
#include "support/EngineTest.h"

namespace {

class AnimationSpriteTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Texture* strip =
            engine::Texture::createWithPixels(40, 10, std::vector<std::uint8_t>(40 * 10 * 4, 255), "strip.png");
        engine::TextureCache::getInstance()->addTexture("strip.png", strip);
        std::vector<engine::SpriteFrame*> frames;
        // The frames start at x 0, 10, 20 and 30, so the left edge of the rectangle tells which
        // one is shown.
        for (int i = 0; i < 4; ++i) frames.push_back(engine::SpriteFrame::create(strip, engine::Rect(10.0f * i, 0, 10, 10)));
        engine::Animation* walk = engine::Animation::create(frames, 0.1f);
        // After its last frame the animation puts back the picture from before, the whole strip,
        // which is 40 wide instead of 10.
        walk->setRestoreOriginalFrame(true);
        engine::AnimationCache::getInstance()->addAnimation(walk, "walk");
        // Begins with the last frame, so its pictures are at x 30 and then 20, and its start
        // cannot be mistaken for that of the walk at x 0.
        engine::AnimationCache::getInstance()->addAnimation(engine::Animation::create({frames[3], frames[2]}, 0.1f),
                                                            "turn");

        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        sprite = AnimationSprite::create("strip.png");
        scene->addChild(sprite);
        runner.setFrameTime(0.1f);
        runner.run(1);
    }
    float shownX() const { return sprite->getTextureRect().origin.x; }
    engine::Scene* scene = nullptr;
    AnimationSprite* sprite = nullptr;
    engine::HeadlessRunner runner;
};

TEST_F(AnimationSpriteTest, AOneShotAnimationMarksItsEndAndALoopNever) {
    sprite->setAnimation("walk", false);
    sprite->playAnimation();
    runner.run(3);
    EXPECT_FALSE(sprite->isAnimationEnd());
    // Four frames of 0.1 s last 0.4 s: after three steps the animation is still running, and the
    // fourth ends it.
    runner.run(1);
    EXPECT_TRUE(sprite->isAnimationEnd());
    EXPECT_FLOAT_EQ(sprite->getTextureRect().size.width, 40.0f);  // the picture it had before

    sprite->setAnimation("walk", true);
    sprite->playAnimation();
    // Twenty steps are five full rounds of the walk, and none of them may count as the end.
    runner.run(20);
    EXPECT_FALSE(sprite->isAnimationEnd());
    sprite->stopAnimation();
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimationSpriteTest, ALoopSwitchesToAnotherFromItsFirstFrameEvenAfterBeingStoppedFromOutside) {
    sprite->loopAnimation("walk");
    runner.run(1);
    EXPECT_FLOAT_EQ(shownX(), 10.0f);
    sprite->loopAnimation("turn");
    // No step has run since the switch, so the new loop has to show its first frame within the
    // call itself.
    EXPECT_FLOAT_EQ(shownX(), 30.0f);
    runner.run(1);
    EXPECT_FLOAT_EQ(shownX(), 20.0f);
    // One action and not two: the walk was stopped when the turn took its place.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);

    // The loop it keeps is no longer run: switching must start one that is.
    sprite->stopAllActions();
    sprite->loopAnimation("walk");
    EXPECT_FLOAT_EQ(shownX(), 0.0f);
    runner.run(1);
    EXPECT_FLOAT_EQ(shownX(), 10.0f);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

TEST_F(AnimationSpriteTest, AnUnknownAnimationPlaysNothing) {
    sprite->setAnimation("nowhere", true);
    sprite->playAnimation();
    runner.run(2);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

}  // namespace
