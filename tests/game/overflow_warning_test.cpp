// The early overflow warning: a marker over a spot in view from fifteen waiting, an arrow and a
// pulsing floor button for a spot on another floor, one warning sound per rise past the count.
#include <gtest/gtest.h>

#include "engine/text/Label.h"
#include "game/OverflowWarning.h"
#include "support/GameSceneTest.h"
#include "world/GameSpriteLayer.h"
#include "world/SimTile.h"

namespace {

using OverflowWarningTest = GameSceneTest;
using Spot = OverflowWarning::Spot;

TEST_F(OverflowWarningTest, FifteenWaitingMarkTheSpotOrPointAtItFromAnotherFloor) {
    seenTutorial();
    GameScene* scene = start(37);
    ASSERT_TRUE(runUntilState("game", 300));
    runner.key(runner.framesRun() + 1, engine::Key::Space);  // nothing but the test changes the counts
    runner.run(1);
    ASSERT_TRUE(scene->getPace().isPaused());
    OverflowWarning* warning = scene->getOverflowWarning();
    ASSERT_FALSE(warning->getSpots().empty());
    const Spot* here = &warning->getSpots().front();
    const Spot* there = &warning->getSpots().back();
    auto waiting = [](const Spot* spot, int n) { spot->tile->getParam(TILE_PARAM_WAIT_NUM).setInt(n); };
    auto sounds = [&] { return audio().count("playEffect", "se_warning.mp3"); };
    const size_t soundsBefore = sounds();

    // On the shown floor, with the view on it.
    scene->showSpot(here->tile);
    ASSERT_TRUE(runner.runUntil([&] { return scene->layer->isTouchable(); }, 120));
    waiting(here, OverflowWarning::kWarningCount - 1);
    runner.run(2);
    EXPECT_FALSE(here->warned);
    EXPECT_FALSE(here->marker->isVisible());
    waiting(here, OverflowWarning::kWarningCount);
    runner.run(2);
    EXPECT_TRUE(here->warned);
    EXPECT_TRUE(here->marker->isVisible());
    EXPECT_FALSE(here->arrow->isVisible());
    EXPECT_EQ(warning->getPulsingButton(), 0);
    EXPECT_EQ(sounds(), soundsBefore + 1);
    waiting(here, OverflowWarning::kWarningCount + 2);  // still above: no second sound
    runner.run(2);
    EXPECT_EQ(sounds(), soundsBefore + 1);

    // Below the count again, then on another floor: an arrow and the floor button that leads there.
    waiting(here, OverflowWarning::kWarningCount - 1);
    runner.run(2);
    EXPECT_FALSE(here->marker->isVisible());
    const int floor = static_cast<int>(there->tile->getPosition().y);
    runner.key(runner.framesRun() + 1, floor > 0 ? engine::Key::PageDown : engine::Key::PageUp);
    runner.run(30);
    const int shown = scene->layer->getTargetFloor();
    ASSERT_NE(shown, floor);
    waiting(there, OverflowWarning::kWarningCount + 1);
    runner.run(2);
    EXPECT_EQ(sounds(), soundsBefore + 2);
    EXPECT_FALSE(there->marker->isVisible());
    ASSERT_TRUE(there->arrow->isVisible());
    EXPECT_NE(there->arrow->getString().find("16"), std::string::npos);
    EXPECT_EQ(warning->getPulsingButton(), floor > shown ? 1 : -1);
    EXPECT_EQ(warning->getFloorNumber()->getString(), std::to_string(floor + 1) + "F");

    // A tap on the arrow brings the view to the spot: the marker takes the arrow's place.
    runner.tap(runner.framesRun() + 1, there->arrow->getPosition());
    runner.run(2);
    EXPECT_EQ(scene->layer->getTargetFloor(), floor);
    ASSERT_TRUE(runner.runUntil([&] { return scene->layer->isTouchable(); }, 120));
    runner.run(2);
    EXPECT_TRUE(there->marker->isVisible());
    EXPECT_FALSE(there->arrow->isVisible());
    EXPECT_EQ(warning->getPulsingButton(), 0);
    EXPECT_FALSE(warning->getFloorNumber()->isVisible());

    waiting(there, 0);
    runner.run(2);
    EXPECT_FALSE(there->warned);
    EXPECT_FALSE(there->marker->isVisible());
    EXPECT_FALSE(there->arrow->isVisible());
}

}  // namespace
