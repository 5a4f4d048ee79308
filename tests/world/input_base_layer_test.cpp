/*
 * Feeds touches to the input layer through a headless runner and checks the records it derives
 * from them, such as tap, move or swipe. A probe scheduled on the scene notes in each frame which
 * records are set, because most of them last a single frame and would be gone by the time a test
 * looks. Tests then ask either for one frame's set or for the number of frames that saw a record,
 * while the values of a record are read from the layer afterwards.
 */
#include "world/InputBaseLayer.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessRunner.h"
#include "support/EngineTest.h"

using engine::HeadlessRunner;
using engine::Vec2;

namespace {

// Each frame, what a per-frame owner of the layer would see: the records set before drawing.
class InputBaseLayerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        layer = engine::createObject<InputBaseLayer>();
        scene->addChild(layer);
        engine::Director::getInstance()->runWithScene(scene);
        scene->schedule(
            [this](float) {
                std::set<int> set;
                for (int i = 0; i < INPUT_RECORD_NUM; ++i) {
                    if (layer->isRecord(i)) set.insert(i);
                }
                seen.push_back(set);
                // Keeps the value too, since the next move overwrites it in the layer.
                if (layer->isRecord(INPUT_MOVE)) moves.push_back(layer->getRecord(INPUT_MOVE).first);
            },
            "probe");
        runner.run(1);
        // Drops the warm-up frame, so seen[0] belongs to the next frame run, the one the tests
        // call f.
        seen.clear();
    }
    // How many frames saw the record.
    int framesWith(int record) const {
        int n = 0;
        for (const auto& frame : seen) n += static_cast<int>(frame.count(record));
        return n;
    }

    engine::Scene* scene = nullptr;
    InputBaseLayer* layer = nullptr;
    HeadlessRunner runner;
    std::vector<std::set<int>> seen;
    std::vector<engine::Vec2> moves;
};

TEST_F(InputBaseLayerTest, ADragGivesOneMoveRecordPerFrameAndOnlyTheLastOfTwoMovesBetweenFrames) {
    // The first frame still to come. A touch queued for f + 2 therefore shows up in seen[2].
    const int f = runner.framesRun() + 1;
    runner.touchBegan(f, 0, {100, 400});
    runner.touchMoved(f + 1, 0, {110, 400});
    runner.touchMoved(f + 2, 0, {130, 400});
    runner.touchMoved(f + 2, 0, {160, 400});  // two events before one update
    runner.touchEnded(f + 3, 0, {160, 400});
    runner.run(4);
    // The last two moves fall into one frame, and the later one replaces the earlier: 160 - 130 =
    // 30 is kept, the 20 before it is lost, and they are not summed to 50.
    EXPECT_EQ(moves, (std::vector<Vec2>{{10, 0}, {30, 0}}));
    EXPECT_EQ(seen[0].count(INPUT_TOUCH_BEGIN), 1u);
    EXPECT_EQ(seen[2].count(INPUT_TOUCH_BEGIN), 1u);  // lives while the finger is down
    // The whole set is compared: with the finger up, neither the touch's begin nor a move may be
    // left.
    EXPECT_EQ(seen[3], std::set<int>{INPUT_RELEASE});
    // A tap would be reported late, so its absence means something only after the wait for a
    // second tap is over.
    runner.run(30);
    EXPECT_EQ(framesWith(INPUT_TAP), 0);  // the finger moved: no tap
}

TEST_F(InputBaseLayerTest, OnlyTheLastFingerLiftedSetsTheReleaseRecord) {
    const int f = runner.framesRun() + 1;
    runner.touches(f, HeadlessRunner::Phase::Began, {{1, {100, 500}}, {2, {300, 500}}});
    runner.touchEnded(f + 1, 1, {100, 500});
    runner.touchEnded(f + 2, 2, {300, 500});
    runner.run(3);
    // Finger 1 is up here, but finger 2 still rests on the screen.
    EXPECT_EQ(seen[1].count(INPUT_RELEASE), 0u);
    EXPECT_EQ(seen[2].count(INPUT_RELEASE), 1u);
    EXPECT_EQ(layer->getRecord(INPUT_RELEASE).first, Vector2(300, 500));
}

TEST_F(InputBaseLayerTest, AHeldTouchIsALongTapWithAReleaseAndNoTap) {
    const int f = runner.framesRun() + 1;
    runner.touchBegan(f, 0, {200, 600});
    runner.touchEnded(f + 72, 0, {200, 600});  // 1.2 s at 60 fps
    runner.run(100);
    // The record is set for one frame only, although the finger stays down for 72.
    EXPECT_EQ(framesWith(INPUT_LONG_TAP), 1);
    EXPECT_EQ(framesWith(INPUT_RELEASE), 1);
    EXPECT_EQ(framesWith(INPUT_TAP), 0);
    EXPECT_EQ(framesWith(INPUT_DOUBLE_TAP), 0);
}

TEST_F(InputBaseLayerTest, TwoQuickTapsAreOneDoubleTapAndOneTapIsSeenWhenItsWindowEnds) {
    const int f = runner.framesRun() + 1;
    // The second tap starts five frames after the first, soon enough for both to count as one
    // gesture.
    runner.tap(f, {200, 600});
    runner.tap(f + 5, {200, 600});
    runner.run(40);
    EXPECT_EQ(framesWith(INPUT_DOUBLE_TAP), 1);
    EXPECT_EQ(framesWith(INPUT_TAP), 0);

    seen.clear();
    runner.tap(runner.framesRun() + 1, {50, 60});
    runner.run(40);
    // A single tap is held back until no second one can follow, so 40 frames are run before it is
    // counted.
    EXPECT_EQ(framesWith(INPUT_TAP), 1);
    EXPECT_EQ(layer->getRecord(INPUT_TAP).first, Vector2(50, 60));
}

TEST_F(InputBaseLayerTest, TwoFingersSpreadOrPinchBeyondATenthOfAPoint) {
    const struct {
        float secondFingerX;
        int expected;  // record set, or -1 for none
    } cases[] = {{310, INPUT_SPREAD}, {290, INPUT_PINCH}, {300.05f, -1}};
    // The fingers start 200 apart and end 210, 190 or 200.05 apart. The first two changes are 10
    // points either way, while the last is 0.05 and stays under the tenth of a point that is
    // needed.
    for (const auto& c : cases) {
        seen.clear();
        const int f = runner.framesRun() + 1;
        runner.touches(f, HeadlessRunner::Phase::Began, {{1, {100, 500}}, {2, {300, 500}}});
        runner.touches(f + 1, HeadlessRunner::Phase::Moved, {{1, {100, 500}}, {2, {c.secondFingerX, 500}}});
        runner.touches(f + 2, HeadlessRunner::Phase::Ended, {{1, {100, 500}}, {2, {c.secondFingerX, 500}}});
        runner.run(3);
        EXPECT_EQ(framesWith(INPUT_SPREAD), c.expected == INPUT_SPREAD ? 1 : 0) << c.secondFingerX;
        EXPECT_EQ(framesWith(INPUT_PINCH), c.expected == INPUT_PINCH ? 1 : 0) << c.secondFingerX;
        // A finger moved, but with two of them down that is never a drag.
        EXPECT_EQ(framesWith(INPUT_MOVE), 0);
    }
}

TEST_F(InputBaseLayerTest, AFastLongStrokeIsASwipe) {
    const int f = runner.framesRun() + 1;
    runner.touchBegan(f, 0, {100, 500});
    // The stroke covers 300 points in six frames, a tenth of a second at 60 frames per second.
    runner.touchMoved(f + 5, 0, {400, 500});
    runner.touchEnded(f + 6, 0, {400, 500});
    runner.run(8);
    ASSERT_EQ(framesWith(INPUT_SWIPE), 1);
    EXPECT_EQ(layer->getRecord(INPUT_SWIPE).values[0], 0.0f);  // toward +x
    // The second value is the length of the stroke, 400 - 100 = 300.
    EXPECT_EQ(layer->getRecord(INPUT_SWIPE).values[1], 300.0f);
}

}  // namespace
