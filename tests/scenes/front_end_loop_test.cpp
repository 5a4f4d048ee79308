// The whole loop as a player taps through it, three times in one process: title, route map, a
// station, the game to its result, back to the map, back to the title. Nothing of one game may
// survive into the next.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/Director.h"
#include "engine/testing/HeadlessRunner.h"
#include "engine/ui/Menu.h"
#include "game/GameScene.h"
#include "game/GlobalParam.h"
#include "game/Tutorial.h"
#include "math/ObjHitManager.h"
#include "scenes/MapScene.h"
#include "scenes/TitleScene.h"
#include "sim/TrainManager.h"
#include "sim/WaitingCount.h"
#include "support/StationTest.h"
#include "ui/UIBtn.h"
#include "ui/UIDialog.h"

namespace {

// Plays the whole loop by synthetic taps on a headless runner, so scenes are left and entered by
// their own buttons; just the first title is started directly. Each step taps a button, waits
// until the transition is over and a scene of the expected type is running, then checks state that
// must not carry over. The simulation singletons are that state: they must be null each time the
// map is reached. A test that stops at a failed assertion can leave them set, so TearDown deletes
// three of them itself after ending the director.
class FrontEndLoopTest : public StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        // The explanation pages were seen in an earlier life of the program.
        for (const Tutorial::Page& page : Tutorial::s_pages) Lib::SaveParam::getInstance()->set(page.key, 1);
        Lib::SaveParam::getInstance()->save();
    }
    void TearDown() override {
        engine::Director::getInstance()->end();
        TrainManager::deleteInstance();
        ObjHitManager::deleteInstance();
        WaitingCount::deleteInstance();
        StationTest::TearDown();
    }
    engine::Scene* running() const { return engine::Director::getInstance()->getRunningScene(); }
    // Assigns the scene inside the condition, after the transition check, so a scene still fading
    // in is not returned. When maxFrames run out it records a failure and returns null, but the
    // test goes on, so callers assert on the result.
    template <class T>
    T* runUntilScene(int maxFrames = 120) {
        T* scene = nullptr;
        const bool arrived = runner.runUntil(
            [&] { return !engine::Director::getInstance()->isInTransition() && (scene = dynamic_cast<T*>(running())); },
            maxFrames);
        EXPECT_TRUE(arrived);
        return arrived ? scene : nullptr;
    }
    void tap(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        runner.tap(runner.framesRun() + 1, node->convertToWorldSpace({size.width / 2, size.height / 2}));
        runner.run(3);
    }
    // Reads the static pointers directly, so the check itself cannot create an instance.
    static void expectNoGameLeft(const std::string& where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(ObjectManager::s_pInstance, nullptr);
        EXPECT_EQ(TrainManager::s_pInstance, nullptr);
        EXPECT_EQ(SimStateManager::s_pInstance, nullptr);
        EXPECT_EQ(ObjHitManager::s_pInstance, nullptr);
        EXPECT_EQ(SimTileData::s_pInstance, nullptr);
        EXPECT_EQ(WaitingCount::s_pInstance, nullptr);
    }

    engine::HeadlessRunner runner;
};

TEST_F(FrontEndLoopTest, ThreeGamesInARowLeaveNothingBehind) {
    engine::Director::getInstance()->runWithScene(TitleScene::create());
    runner.run(2);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        auto* title = dynamic_cast<TitleScene*>(running());
        ASSERT_NE(title, nullptr);
        runner.run(30);
        tap(title->getMenu()->getChildren()[0]);  // start

        MapScene* map = runUntilScene<MapScene>();
        ASSERT_NE(map, nullptr);
        // The title runs with the demo flag on, as the end of the round checks, so leaving it has
        // to clear the singletons just as leaving a game does.
        expectNoGameLeft("on the map after the title");
        runner.run(2);
        ASSERT_NE(map->getMenu(), nullptr);
        tap(map->getMenu()->getChildren()[2]);  // Takao
        ASSERT_NE(map->getDialog(), nullptr);
        runner.run(30);
        tap(map->getDialog()->getButton(0));  // yes

        GameScene* game = runUntilScene<GameScene>();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->stage, MapScene::kTakao);
        EXPECT_EQ((*GlobalParam::getInstance())[GLOBAL_PARAM_PEOPLE].getInt(), 0) << "a fresh score";
        EXPECT_EQ((*GlobalParam::getInstance())[GLOBAL_PARAM_DEMO].getInt(), 0) << "the demo is over";
        // Plays 300 frames before the stage end is forced, so that there is a used game to clean
        // up.
        runner.run(60 * 5);
        (*GlobalParam::getInstance())[GLOBAL_PARAM_STAGE_END].setBool(true);
        ASSERT_TRUE(runner.runUntil([&] { return game->dialog != nullptr; }, 60 * 30));
        runner.run(60);
        tap(game->dialog->getButton(0));  // to the station choice

        // Fetched anew, because the map from before the game is no longer the running scene.
        map = runUntilScene<MapScene>();
        ASSERT_NE(map, nullptr);
        expectNoGameLeft("on the map after the game");
        runner.run(2);
        tap(map->getBackMenu()->getChildren()[0]);

        ASSERT_NE(runUntilScene<TitleScene>(), nullptr);
        EXPECT_EQ((*GlobalParam::getInstance())[GLOBAL_PARAM_DEMO].getInt(), 1);
    }
}

}  // namespace
