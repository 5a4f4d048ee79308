// The two viewers as a user drives them from the keyboard and mouse: zoom keys, floors named in
// the caption, Escape, and maps that cannot be dragged out of the window.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/DesktopInput.h"
#include "engine/testing/HeadlessRunner.h"
#include "engine/text/Label.h"
#include "support/StationTest.h"
#include "viewers/FloorStack.h"
#include "viewers/MapViewerScene.h"
#include "viewers/StationViewerScene.h"
#include "world/GameSpriteLayer.h"

namespace {

class ViewerTest : public StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        // The drag test below counts on this size: its window is 640 x 1136 with the centre at
        // (320, 568).
        engine::Director::getInstance()->setDesignSize({640, 1136});
    }
    // Hands the key straight to the desktop input, without queuing it for a frame as the runner
    // does with touches.
    void press(engine::Key key) { engine::Director::getInstance()->getDesktopInput()->keyPressed(key); }
    // The texts of the scene's labels, one after another.
    static std::string captions(engine::Node* scene) {
        std::string text;
        // Looks at direct children only, so a label nested deeper would not show up in the text.
        for (engine::Node* child : scene->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) text += label->getString() + "\n";
        }
        return text;
    }
    engine::HeadlessRunner runner;
};

TEST_F(ViewerTest, TheStationViewerZoomsWithPlusAndMinusNamesItsFloorAndQuitsOnEscape) {
    StationViewerScene::Options options;
    options.stage = 1;
    StationViewerScene* viewer = StationViewerScene::create(options);
    ASSERT_NE(viewer, nullptr);
    engine::Director::getInstance()->runWithScene(viewer);
    runner.run(2);
    EXPECT_NE(captions(viewer).find("floor 0"), std::string::npos) << captions(viewer);

    // The starting scale depends on the station, so the zoom is judged against it and not against
    // a fixed number.
    const float before = viewer->getLayer()->getScale();
    press(engine::Key::Plus);
    runner.run(2);
    EXPECT_GT(viewer->getLayer()->getScale(), before);
    press(engine::Key::Minus);
    // Two steps out after one step in: the first takes back the zoom of Plus, the second brings
    // the scale below where it started.
    press(engine::Key::Minus);
    runner.run(4);
    EXPECT_LT(viewer->getLayer()->getScale(), before);

    press(engine::Key::PageUp);
    runner.run(1);
    EXPECT_NE(captions(viewer).find("floor 1"), std::string::npos) << captions(viewer);

    // Asked before the key as well, so that the request below can only come from Escape. No frame
    // has to run in between.
    EXPECT_FALSE(engine::Director::getInstance()->isQuitRequested());
    press(engine::Key::Escape);
    EXPECT_TRUE(engine::Director::getInstance()->isQuitRequested());
}

TEST_F(ViewerTest, TheMapViewerKeepsAPartOfTheMapInTheWindowAndQuitsOnEscape) {
    MapViewerScene* viewer = MapViewerScene::create({std::string(EKIMAE_FIXTURE_DIR) + "/iso/iso_3x3.tmx"});
    ASSERT_NE(viewer, nullptr);
    engine::Director::getInstance()->runWithScene(viewer);
    runner.run(1);
    engine::DesktopInputDispatcher* desktop = engine::Director::getInstance()->getDesktopInput();
    FloorStack* floors = viewer->getFloors();
    const engine::Size map = floors->largestFloor();
    // Each distance is far beyond the window, and the drags add up: the second starts from
    // wherever the first left the map.
    for (const engine::Vec2 delta : {engine::Vec2(50000, 0), engine::Vec2(-90000, 70000), engine::Vec2(0, -80000)}) {
        // The finger's drag is spread over frames and needs them run, while the right mouse
        // button's drag below is handed over in one call. The limit is checked after both have
        // pulled the same way.
        runner.drag(runner.framesRun() + 1, {320, 568}, engine::Vec2(320, 568) + delta, 5);
        runner.run(7);
        desktop->mouseDragged(engine::MouseButton::Right, {320, 568}, delta);
        // Some of the map's box is still inside the 640 × 1136 window.
        const engine::Vec2 centre = floors->getPosition();
        // The floors' position is the centre of the map's box, so half the scaled size gives its
        // edges. Below, the left edge must stay under 640 - 32 = 608 and the right edge above 32,
        // which leaves a strip of more than 32 points in the window; the same goes for the height.
        const float halfWidth = map.width * floors->getScale() / 2, halfHeight = map.height * floors->getScale() / 2;
        EXPECT_LT(centre.x - halfWidth, 640.0f - 32.0f);
        EXPECT_GT(centre.x + halfWidth, 32.0f);
        EXPECT_LT(centre.y - halfHeight, 1136.0f - 32.0f);
        EXPECT_GT(centre.y + halfHeight, 32.0f);
    }
    press(engine::Key::Escape);
    EXPECT_TRUE(engine::Director::getInstance()->isQuitRequested());
}

}  // namespace
