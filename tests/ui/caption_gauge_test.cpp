/*
 * Steps captions and a gauge through a real scene in frames of 0.01 s and reads their positions,
 * scales and opacities back in between. SetUp puts plain pictures into the texture cache so that
 * captions can be created by name; caption() places one in the scene, play() starts its animation,
 * and the runner moves time on. The expected values depend on the sum of the steps since play(),
 * so an added or changed step shifts the later checks. The pulse tests seed std::srand first,
 * because the start delay is random.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/UiTest.h"
#include "ui/GaugeSprite.h"
#include "ui/TelopSprite.h"
#include "world/QuarterViewManager.h"

namespace {

class CaptionGaugeTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        addPicture("telop.png", 40, 20);
        addPicture("null.png", 4, 4);  // a frame of the object sheet in the game
    }
    TelopSprite* caption(float x, float y) {
        TelopSprite* telop = TelopSprite::create("telop.png");
        telop->setPosition(x, y);
        scene->addChild(telop);
        return telop;
    }
};

TEST_F(CaptionGaugeTest, ARisingCaptionMovesUpFadesAndRemovesItself) {
    TelopSprite* telop = caption(100, 200);
    telop->setOpacity(0);
    // The caption leaves the scene by itself at the end, so this extra reference keeps it alive
    // for the last reads until release().
    telop->retain();
    telop->play(TelopSprite::kRiseAndFade, true);
    runFor(0.1f);
    EXPECT_EQ(telop->getOpacity(), 255);
    runFor(0.2f);
    EXPECT_NEAR(telop->getPosition().y, 250.0f, 0.01f);  // 0.3 s: up by 50
    EXPECT_EQ(telop->getOpacity(), 255);
    runFor(0.15f);
    // 0.1 + 0.2 + 0.15 = 0.45 s is halfway through the fade from 0.4 to 0.5 s, so about half of
    // 255 is left.
    EXPECT_NEAR(telop->getOpacity(), 128, 10);  // fading out from 0.4 s
    EXPECT_NE(telop->getParent(), nullptr);
    runFor(0.07f);
    EXPECT_EQ(telop->getOpacity(), 0);
    EXPECT_EQ(telop->getParent(), nullptr);  // removed at 0.5 s
    telop->release();
}

TEST_F(CaptionGaugeTest, AnUnknownAnimationTypeDoesNothing) {
    TelopSprite* kept = caption(100, 200);
    kept->play(TelopSprite::kRiseAndFade, false);
    TelopSprite* idle = caption(100, 200);
    idle->play(3, true);
    EXPECT_EQ(idle->getNumberOfRunningActions(), 0u);
    runFor(1.0f);
    EXPECT_EQ(idle->getParent(), scene);
    EXPECT_EQ(kept->getParent(), scene);  // without `remove` the caption stays
    EXPECT_NEAR(kept->getPosition().y, 250.0f, 0.01f);
}

// The first frame time (from play) at which the mark has grown, i.e. its random start delay.
float pulseStart(TelopSprite* mark, engine::HeadlessRunner& runner) {
    // Gives up after 100 frames and returns -1, which the caller's ASSERT_GT turns into a failure.
    for (int frame = 1; frame <= 100; ++frame) {
        runner.run(1);
        if (mark->getScale() > 0.0f) return static_cast<float>(frame) * runner.frameTime();
    }
    return -1;
}

TEST_F(CaptionGaugeTest, APulsingMarkFollowsItsScalesAndKeepsItsDelayInEveryRound) {
    std::srand(7);
    TelopSprite* mark = caption(0, 0);
    mark->play(TelopSprite::kPulse, false);
    EXPECT_EQ(mark->getScale(), 0.0f);
    const float start = pulseStart(mark, runner);
    ASSERT_GT(start, 0.0f);
    ASSERT_LE(start, 0.51f);
    const float delay = start - runner.frameTime();  // grown within the frame after the delay
    const float done = start;                         // time run so far
    const struct {
        float at;  // seconds after the delay
        float scale;
    } beats[] = {{0.3f, 0.3f}, {0.45f, 0.1f}, {0.55f, 0.25f}, {0.65f, 0.2f}, {2.1f, 0.2f}, {2.25f, 0.0f}, {2.7f, 0.0f}};
    float now = done;
    for (const auto& beat : beats) {
        // Steps only the time still missing. If growth was first seen at 0.21 s, the delay is 0.20
        // s and the first beat runs 0.20 + 0.3 - 0.21 = 0.29 s.
        runFor(delay + beat.at - now);
        now = delay + beat.at;
        EXPECT_NEAR(mark->getScale(), beat.scale, 0.03f) << "at " << beat.at << " s";
    }
    // The next round waits the same delay again before growing.
    runFor(2.75f + 2 * delay - now - 0.02f);
    // A round lasts 2.75 s after its delay, so this is 0.02 s before the second growth, and the
    // next step ends 0.02 s after it.
    EXPECT_EQ(mark->getScale(), 0.0f);
    runFor(0.04f);
    EXPECT_GT(mark->getScale(), 0.0f);
}

TEST_F(CaptionGaugeTest, MarksMadeTogetherStartPulsingAtDifferentTimes) {
    std::srand(11);
    TelopSprite* a = caption(0, 0);
    TelopSprite* b = caption(0, 0);
    a->play(TelopSprite::kPulse, false);
    b->play(TelopSprite::kPulse, false);
    int apart = 0;
    for (int frame = 0; frame < 60; ++frame) {
        runner.run(1);
        // True in frames where just one mark has grown; equal delays would leave the count at 0.
        if ((a->getScale() > 0.0f) != (b->getScale() > 0.0f)) ++apart;
    }
    EXPECT_GT(apart, 0);
}

TEST_F(CaptionGaugeTest, AMissingCaptionPictureGivesNone) {
    EXPECT_EQ(TelopSprite::create("nowhere.png"), nullptr);
    EXPECT_EQ(TelopSprite::create(nullptr), nullptr);
}

TEST_F(CaptionGaugeTest, AGaugeShowsItsValueUnclampedAndHidesAtZero) {
    GaugeSprite* gauge = GaugeSprite::create(Vector3(3, 0, 4));
    ASSERT_NE(gauge, nullptr);
    scene->addChild(gauge);
    Vector3 screen;
    QuarterViewManager::getInstance()->calc(screen, Vector3(3, 0, 4));
    EXPECT_FLOAT_EQ(gauge->getPosition().x, screen.x);
    EXPECT_FLOAT_EQ(gauge->getPosition().y, screen.y);
    EXPECT_EQ(gauge->getOpacity(), 0);  // only the two bars show
    EXPECT_EQ(gauge->getValueBar()->getPosition(), engine::Vec2(1, 1));

    // The scale is the percentage divided by 100, with no upper limit. 0 comes first and last, to
    // check hiding on a fresh gauge and again after it has shown a value.
    const struct {
        float percent;
        float scale;
        int opacity;
    } cases[] = {{0, 0, 0}, {0.5f, 0.005f, 255}, {50, 0.5f, 255}, {100, 1, 255}, {150, 1.5f, 255}, {0, 0, 0}};
    for (const auto& c : cases) {
        gauge->setValue(c.percent);
        EXPECT_FLOAT_EQ(gauge->getValueBar()->getScaleX(), c.scale) << c.percent;
        EXPECT_EQ(gauge->getValueBar()->getOpacity(), c.opacity) << c.percent;
        EXPECT_EQ(gauge->getBaseBar()->getOpacity(), c.opacity) << c.percent;
    }
}

TEST_F(CaptionGaugeTest, AGaugeWithoutItsBarPicturesGivesNone) {
    engine::FileUtils::getInstance()->setSearchPaths({});
    EXPECT_EQ(GaugeSprite::create(Vector3()), nullptr);
}

}  // namespace
