#include "ui/Slider.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "engine/text/Label.h"
#include "support/UiTest.h"
#include "ui/SliderTlimObject.h"
#include "ui/Text.h"

namespace {

// The slider stands with its bar's left end at (kLeft, kHeight); a handle at bar x stands at
// the design point (kLeft + x, kHeight - 10), the bar being 20 points high.
constexpr float kLeft = 40;
constexpr float kHeight = 100;

class SliderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        slider = Slider::create();
        ASSERT_NE(slider, nullptr);
        slider->setPosition(kLeft, kHeight);
        scene->addChild(slider);
        runner.run(2);
    }
    float x(int handle) const { return slider->getHandle(handle)->getSprite()->getPosition().x; }
    engine::Vec2 onScreen(float barX) const { return {kLeft + barX, kHeight - 10}; }
    std::string label(int handle) const { return slider->getHandle(handle)->getLabel()->getLabel()->getString(); }
    // Drags handle `handle` from where it stands to bar x `to` over a few frames.
    void drag(int handle, float to, int steps = 5) {
        runner.drag(runner.framesRun() + 1, onScreen(x(handle)), onScreen(to), steps);
        runner.run(steps + 3);
    }
    void expectPlaces(float x0, float x1, float x2) {
        EXPECT_NEAR(x(0), x0, 0.01f);
        EXPECT_NEAR(x(1), x1, 0.01f);
        EXPECT_NEAR(x(2), x2, 0.01f);
    }

    Slider* slider = nullptr;
};

TEST_F(SliderTest, StartsAtAThirdEachWithOnePercentOfNoTrain) {
    expectPlaces(184.8f, 369.6f, 554.4f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(slider->getRate(i), 33.0f, 0.001f);
        EXPECT_EQ(label(i), "33");
        EXPECT_NEAR(slider->getFillBar(i)->getScaleX(), x(i) / 560, 1e-5f);
    }
    EXPECT_NEAR(slider->allLots(), 99.0f, 0.001f);
}

TEST_F(SliderTest, EachSegmentCarriesItsTypeMarkInItsMiddle) {
    drag(1, 300);
    float left = 0;
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(slider->getSegmentMark(i), nullptr);
        EXPECT_NEAR(slider->getSegmentMark(i)->getPosition().x, 2 + (left + x(i)) / 2, 0.01f);
        EXPECT_EQ(slider->getSegmentMark(i)->getParent(), slider->getBar());
        left = x(i);
    }
}

TEST_F(SliderTest, DraggingAHandlePushesItsNeighboursAheadUpToTheLimits) {
    const struct {
        int handle;
        float to;
        float x0, x1, x2;
    } cases[] = {
        {0, 620, 432, 496, 560},       // far right: the others pushed to the end
        {2, -50, 64, 128, 192},        // far left: the others pushed to the start
        {1, 300, 64, 300, 364},        // a middle handle pushes handle 2 on the way right
        {1, 100, 64, 128, 364},        // and stops 64 past handle 0, which it cannot push below 64
    };
    for (const auto& c : cases) {
        drag(c.handle, c.to);
        expectPlaces(c.x0, c.x1, c.x2);
    }
    drag(0, 620);
    EXPECT_NEAR(slider->getRate(0), 77.142f, 0.01f);
    EXPECT_NEAR(slider->getRate(1), 11.428f, 0.01f);
    EXPECT_NEAR(slider->getRate(2), 11.428f, 0.01f);
    EXPECT_NEAR(100 - slider->allLots(), 0.0f, 0.001f);
    EXPECT_EQ(label(0), "77");
    EXPECT_EQ(label(1), "11");
}

TEST_F(SliderTest, HandlesNeverCrossNorLeaveTheBarUnderAnyDrags) {
    std::srand(3);
    for (int round = 0; round < 60; ++round) {
        const int handle = std::rand() % 3;
        drag(handle, static_cast<float>(std::rand() % 800) - 120, 1 + std::rand() % 4);
        ASSERT_GE(x(0), 64.0f) << round;
        ASSERT_GE(x(1) - x(0), 64.0f - 1e-3f) << round;
        ASSERT_GE(x(2) - x(1), 64.0f - 1e-3f) << round;
        ASSERT_LE(x(2), 560.0f) << round;
        float sum = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(slider->getRate(i), 11.42f);
            sum += slider->getRate(i);
        }
        EXPECT_LE(sum, 100.0f + 1e-3f);
    }
}

TEST_F(SliderTest, TheHighestNumberedHandleThatMovedDecidesTheDirection) {
    // Handle 0 stepped right past handle 1 while handle 1 stepped left, in the same frame.
    SliderTlimObject* first = slider->getHandle(0);
    SliderTlimObject* second = slider->getHandle(1);
    first->getSprite()->setPosition(400, 0);
    first->move = 400 - 184.8f;
    second->getSprite()->setPosition(300, 0);
    second->move = 300 - 369.6f;
    runner.run(1);
    // Settled leftwards: handle 0 is held 64 short of handle 1 instead of pushing it.
    expectPlaces(236, 300, 554.4f);
}

TEST_F(SliderTest, ATouchWithoutAMoveChangesNothingAndAMissedTouchMovesNothing) {
    runner.tap(runner.framesRun() + 1, onScreen(x(1)));
    runner.run(4);
    expectPlaces(184.8f, 369.6f, 554.4f);
    EXPECT_NEAR(slider->getRate(1), 33.0f, 0.001f);
    EXPECT_FALSE(slider->getHandle(1)->isDragging());

    // A drag that begins beside the handles, on the bar, takes none of them along.
    runner.drag(runner.framesRun() + 1, onScreen(270), onScreen(500), 4);
    runner.run(8);
    expectPlaces(184.8f, 369.6f, 554.4f);
}

TEST_F(SliderTest, AHandleFollowsTheMouseOffTheHandleAndAReleaseOutsideEndsTheDrag) {
    const int start = runner.framesRun() + 1;
    runner.touchBegan(start, 0, onScreen(x(0)));
    // Far above and below the bar, then out of the window to the left: the handle keeps
    // following sideways only.
    runner.touchMoved(start + 1, 0, {kLeft + 300, 700});
    runner.touchMoved(start + 2, 0, {kLeft + 250, -40});
    runner.run(4);
    EXPECT_NEAR(x(0), 250, 0.01f);
    EXPECT_EQ(slider->getHandle(0)->getSprite()->getPosition().y, 0.0f);
    EXPECT_TRUE(slider->getHandle(0)->isDragging());
    runner.touchEnded(runner.framesRun() + 1, 0, {-300, 1500});
    runner.run(2);
    EXPECT_FALSE(slider->getHandle(0)->isDragging());
    // Later moves of another touch do not carry the handle.
    runner.drag(runner.framesRun() + 1, onScreen(100), onScreen(140), 3);
    runner.run(6);
    EXPECT_NEAR(x(0), 250, 0.01f);
}

TEST_F(SliderTest, DraggingPlaysTheTrimSoundHeldBackByItsInterval) {
    audio().clearCalls();
    drag(1, 450, 6);  // six moves within far less than 0.05 s of counted-down interval
    EXPECT_EQ(audio().count("playEffect", "se_trimm.mp3"), 1u);
}

TEST_F(SliderTest, TheDrawnTypeFollowsTheTruncatedShares) {
    const struct {
        std::array<float, 3> rates;
        std::array<float, 4> shares;  // types 0, 1, 2 and no train
    } cases[] = {
        {{20.9f, 30.2f, 40.7f}, {0.20f, 0.30f, 0.40f, 0.10f}},
        {{77.14f, 11.43f, 11.43f}, {0.77f, 0.11f, 0.11f, 0.01f}},
        {{0, 50, 50}, {0, 0.5f, 0.5f, 0}},
        {{25, 0, 25}, {0.25f, 0, 0.25f, 0.5f}},
    };
    std::srand(12345);
    for (const auto& c : cases) {
        // Placed by set alone, before a settling turns the places back into rates.
        Slider* free = Slider::create();
        for (int i = 0; i < 3; ++i) free->set(i, c.rates[i]);
        std::array<int, 5> counts{};
        constexpr int kDraws = 10000;
        for (int n = 0; n < kDraws; ++n) ++counts[static_cast<size_t>(free->lot())];
        EXPECT_EQ(counts[3], 0);
        for (int type = 0; type < 4; ++type) {
            const int drawn = counts[static_cast<size_t>(type == 3 ? Slider::kNoTrain : type)];
            const float expected = c.shares[static_cast<size_t>(type)];
            if (expected == 0) {
                EXPECT_EQ(drawn, 0) << "type " << type << " has no share";
            } else {
                EXPECT_NEAR(static_cast<float>(drawn) / kDraws, expected, 0.02f) << "type " << type;
            }
        }
    }
}

}  // namespace
