// The title: the Shibuya demo's rushes, trains and trouble on their timers, the start and legend
// buttons, and the per-game singletons gone when the title is left.

#include "frontend/TitleScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/Director.h"
#include "engine/testing/HeadlessRunner.h"
#include "engine/ui/Menu.h"
#include "frontend/MapScene.h"
#include "math/ObjHitManager.h"
#include "sim/TrainManager.h"
#include "sim/TrainObject.h"
#include "sim/WaitingCount.h"
#include "stage/StageData.h"
#include "support/FrontEndTest.h"
#include "world/SimTile.h"
#include "world/TileEvent.h"
#include "world/TitleSpriteLayer.h"

namespace {

// Each test gets a fresh title running under the director and advances it frame by frame with the
// runner. The title pointer is only borrowed: the director owns the scene's life, so a test must
// not use it once another scene has taken over.
class TitleSceneTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        title = TitleScene::create();
        ASSERT_NE(title, nullptr);
        engine::Director::getInstance()->runWithScene(title);
    }
    // True when a time is a whole number of milliseconds, as 7.253 s is: times 1000 it lies on
    // 7253. The 0.01 allows for float rounding, which near 20 s is about 0.002 after the
    // multiplication.
    static bool onTheGrid(float seconds) { return std::fabs(seconds * 1000 - std::round(seconds * 1000)) < 0.01f; }
    int exitTargetTiles() const {
        SimTileData* tiles = SimTileData::getInstance();
        int count = 0;
        for (int group = 0; group < tiles->getTargetGroupNum(); ++group) {
            // A group is judged by its first tile alone, and then all its tiles count. A group
            // without a first tile adds nothing.
            SimTile* first = tiles->getTargetTile(group, 0);
            if (first && !first->hasFlag(TILE_FLAG_PLATFORM)) count += tiles->getTargetTileSize(group);
        }
        return count;
    }

    TitleScene* title = nullptr;
};

TEST_F(TitleSceneTest, TheDemoIsShibuyaWithItsCameraOnColumnSixRowSix) {
    runner.run(1);
    EXPECT_EQ(title->getFloors().getCount(), 8);
    EXPECT_EQ(title->getLayer()->getCamera(), Vector2(6, 6));
    EXPECT_GT(TrainManager::getInstance()->getRailCount(), 0);
    EXPECT_EQ((*GlobalParam::getInstance())[GLOBAL_PARAM_DEMO].getInt(), 1);
    EXPECT_EQ((*GlobalParam::getInstance())[GLOBAL_PARAM_FLOOR_LOCK].getInt(), 1);
}

TEST_F(TitleSceneTest, TheFirstFrameStartsARushWhoseFirstTickComesAfterATenthOfASecond) {
    // The scene enters in the director's first frame and runs its own frame from the second.
    runner.run(1);
    EXPECT_EQ(title->step, 0);
    runner.run(1);
    EXPECT_EQ(title->step, 1) << "the first frame of the demo starts a rush";
    EXPECT_EQ(title->rushCount, 0);
    // The frame that started the rush is number one, so frames - 1 is how many frames the timer
    // has had to gather time. The limit of 20 turns a rush that never ticks into a failure instead
    // of an endless loop.
    int frames = 1;
    while (title->rushCount == 0 && frames < 20) {
        EXPECT_LE(title->rushTimer, 0.1f) << "no tick while a tenth of a second has not gathered";
        runner.run(1);
        ++frames;
    }
    EXPECT_GT(title->rushCount, 0);
    EXPECT_GT(static_cast<float>(frames - 1) * runner.frameTime(), 0.1f);
    // The rush counts passengers really made, so right after the first tick both numbers agree.
    EXPECT_EQ(ObjectManager::getInstance()->getPassengerCount(), title->rushCount);
}

TEST_F(TitleSceneTest, ARushMakesItsNumberOfPassengersThenPausesFiveToTwentySeconds) {
    ASSERT_TRUE(runner.runUntil([&] { return title->step == 1; }, 5));
    // Step 1 is the running rush and step 0 the pause after it. The wait stops as the step
    // changes, while rushTimer still holds the pause just drawn.
    ASSERT_TRUE(runner.runUntil([&] { return title->step == 0; }, 60 * 20));
    const int rushNumber = StageData::Param::getRushNum(TitleScene::kDemoStage);
    EXPECT_GE(title->rushCount, rushNumber);
    // One tick can make a passenger at several exit tiles, so the last tick may overshoot. If the
    // number were 50 with 8 exit tiles, a tick starting at 49 could end at 57, which is 50 + 8 -
    // 1.
    EXPECT_LE(title->rushCount, rushNumber + exitTargetTiles() - 1);
    EXPECT_GE(title->rushTimer, 5.0f);
    EXPECT_LE(title->rushTimer, 20.0f);
    EXPECT_TRUE(onTheGrid(title->rushTimer)) << title->rushTimer;
}

TEST_F(TitleSceneTest, TrainsComeAtRandomFreeTracksEveryZeroToThreeSeconds) {
    runner.run(2);
    EXPECT_EQ(TrainManager::getInstance()->getTrainCount(), 1) << "the first attempt finds every track free";
    int draws = 0;
    float previous = title->trainTimer;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        // Between draws the timer only runs down, so a rise means a new draw. Frame 0 counts as
        // well, because the first draw was already made in the two frames before the loop.
        if (title->trainTimer > previous || frame == 0) {
            ++draws;
            EXPECT_GE(title->trainTimer, 0.0f);
            EXPECT_LE(title->trainTimer, 3.0f);
            EXPECT_TRUE(onTheGrid(title->trainTimer)) << title->trainTimer;
        }
        previous = title->trainTimer;
        runner.run(1);
    }
    // Thirty seconds at that average give about 20 attempts; asking for more than 10 leaves room
    // for an unlucky run of long waits.
    EXPECT_GT(draws, 10) << "about one attempt every 1.5 s";
    for (int i = 0; i < TrainManager::getInstance()->getTrainCount(); ++i) {
        EXPECT_NE(TrainManager::getInstance()->getRailInfo(TrainManager::getInstance()->getTrain(i)->getRailId()), nullptr);
    }
}

TEST_F(TitleSceneTest, TroubleEndsByItselfWhenItsTileReachesLevelFour) {
    runner.run(1);
    SimTile* tile = SimTileData::getInstance()->getTargetTile(0, 0);
    ASSERT_NE(tile, nullptr);
    // The trouble is started by hand on a known tile, so the test does not wait for the demo to
    // pick one.
    State::startTileCountDown(tile, 1);
    bool reachedFour = false;
    // The level is read between frames and only while the event is still set. Level 4 must
    // therefore be visible for at least one frame before the event is cleared, or reachedFour
    // stays false.
    for (int frame = 0; frame < 60 * 25 && tile->getParam(TILE_PARAM_EVENT).getInt() != 0; ++frame) {
        EXPECT_LE(tile->getParam(TILE_PARAM_FLOOR_LEVEL).getInt(), 4);
        reachedFour = reachedFour || tile->getParam(TILE_PARAM_FLOOR_LEVEL).getInt() == 4;
        runner.run(1);
    }
    EXPECT_TRUE(reachedFour);
    EXPECT_EQ(tile->getParam(TILE_PARAM_EVENT).getInt(), 0) << "cleared once it reached level 4";
}

TEST_F(TitleSceneTest, TheLegendButtonTogglesTheMenuAndTheList) {
    runner.run(1);
    engine::Menu* menu = title->getMenu();
    // The handlers are called directly, without a sender. The first click hides the menu and opens
    // list 0.
    title->_clickLegend(nullptr);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(title->getLegend(0)->isTableVisible());
    title->_changeLegend(2);
    EXPECT_FALSE(title->getLegend(0)->isTableVisible());
    EXPECT_TRUE(title->getLegend(2)->isTableVisible());
    EXPECT_EQ(title->getCurrentLegend(), 2);
    // An index of -1 closes every list but is not stored as the current one, which stays at 2.
    title->_changeLegend(-1);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(title->getLegend(i)->isTableVisible());
    EXPECT_EQ(title->getCurrentLegend(), 2);
    EXPECT_FALSE(menu->isVisible()) << "changing lists leaves the menu alone";
    title->_changeLegend(1);
    title->_clickLegend(nullptr);  // the list's close button
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(title->getLegend(1)->isTableVisible());
}

TEST_F(TitleSceneTest, ADragOnTheShownLegendBoardLeavesTheDemoWhereItIs) {
    runner.run(1);
    const Vector2 start = title->getLayer()->getCamera();
    const engine::Vec2 from(100, 860), to(400, 700);  // across the board's wood, then over the rows
    title->_clickLegend(nullptr);
    // The drag is scheduled from the next frame on, and the frames run afterwards carry it to its
    // end before the camera is compared.
    runner.drag(runner.framesRun() + 1, from, to, 10);
    runner.run(20);
    EXPECT_EQ(title->getLayer()->getCamera(), start);

    // The same drag with the board closed moves the demo, so the drag above did reach the screen.
    title->_clickLegend(nullptr);
    runner.drag(runner.framesRun() + 1, from, to, 10);
    runner.run(20);
    EXPECT_NE(title->getLayer()->getCamera(), start);
}

TEST_F(TitleSceneTest, StartPressedTwiceBuildsOneRouteMapAndTheDemoIsTornDownAfterTheFade) {
    runner.run(30);
    // Earlier log lines are dropped, so the count below covers only what the start button causes.
    logLines.clear();
    title->_clickStart(nullptr);
    title->_clickStart(nullptr);
    runner.run(1);
    // A third press, one frame later, checks that the button stays dead during the fade and not
    // just within the frame of the first press.
    title->_clickStart(nullptr);
    int maps = 0;
    // Building the route map logs this line once, so the number of matches is the number of maps
    // built.
    for (const std::string& line : logLines) maps += line.find("ads: showIcon") != std::string::npos ? 1 : 0;
    EXPECT_EQ(maps, 1);
    EXPECT_NE(ObjectManager::s_pInstance, nullptr) << "the demo runs on during the fade";
    runner.run(40);
    EXPECT_NE(dynamic_cast<MapScene*>(engine::Director::getInstance()->getRunningScene()), nullptr);
    expectNoGameLeft("after the fade");
    EXPECT_EQ(SceneStateManager::s_pInstance, nullptr);
    // These two outlive the title, unlike the managers of the demo's game.
    EXPECT_NE(QuarterViewManager::s_pInstance, nullptr);
    EXPECT_NE(GlobalParam::s_pInstance, nullptr);
}

}  // namespace
