// Pause and speed: a paused game stands still while its view, floors and slider answer the
// player, and a game at ×3 is the same game as at ×1 for the same actions placed by game time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/text/Label.h"
#include "game/GameOutcome.h"
#include "game/PaceControls.h"
#include "game/PauseVeil.h"
#include "game/RetryScene.h"
#include "game/SettingsPanel.h"
#include "math/CMath_ios.h"
#include "support/GameSceneTest.h"
#include "support/GameState.h"
#include "ui/Slider.h"
#include "ui/UIBtn.h"
#include "world/GameSpriteLayer.h"
#include "world/SimTile.h"
#include "world/SimTileData.h"

namespace {

using PlayPaceTest = GameSceneTest;

const engine::Vec2 kFirstHandle{225.0f, 166.0f};  // the slider's first handle at the start

TEST_F(PlayPaceTest, APausedGameStandsStillWhileItsViewFloorAndSliderAnswer) {
    seenTutorial();
    GameScene* scene = start(37);
    ASSERT_TRUE(runUntilState("game", 300));
    runner.run(900);
    ASSERT_GT(ObjectManager::getInstance()->getPassengerCount(), 0);
    runner.key(runner.framesRun() + 1, engine::Key::Space);
    runner.run(1);
    ASSERT_TRUE(scene->getPace().isPaused());
    EXPECT_EQ(scene->getPaceControls()->getMark()->getString(), "paused");
    EXPECT_TRUE(scene->getPauseVeil()->isVisible());
    EXPECT_EQ(scene->getPauseVeil()->getMark()->getString(), "PAUSED");
    const std::vector<double> before = gameState(scene);
    const Vector2 camera = scene->layer->getCamera();
    const int floor = scene->layer->getTargetFloor();
    const float rate = TrainManager::getInstance()->getSlider()->getRate(0);

    // Trouble on a tile under a tap that is not a drag: a paused game does not clear it.
    SimTile* tile = SimTileData::getInstance()->getExitList().get(0);
    tile->getParam(TILE_PARAM_EVENT).setInt(1);
    const std::vector<double> withTrouble = gameState(scene);
    int frame = runner.framesRun() + 1;
    runner.drag(frame, {320, 700}, {200, 640}, 10);            // pan
    runner.key(frame + 20, engine::Key::PageDown);             // a floor down
    runner.drag(frame + 30, kFirstHandle, {300, 166}, 10);     // the slider's first handle
    runner.wheel(frame + 50, 1.0f, {320, 568});                // zoom
    // Taps on the station, clear of the pause menu's buttons.
    for (int i = 0; i < 20; ++i) runner.tap(frame + 60 + 20 * i, {100.0f + 20 * i, 700.0f + 10 * i});
    runner.run(1200);
    EXPECT_EQ(gameState(scene), withTrouble);
    EXPECT_NE(scene->layer->getCamera().x, camera.x);
    EXPECT_EQ(scene->layer->getTargetFloor(), floor - 1);
    EXPECT_NE(TrainManager::getInstance()->getSlider()->getRate(0), rate);
    EXPECT_GT(scene->layer->getScale(), 1.5f);
    tile->getParam(TILE_PARAM_EVENT).setInt(0);
    EXPECT_EQ(gameState(scene), before);

    runner.key(runner.framesRun() + 1, engine::Key::Space);
    runner.run(2);
    EXPECT_FALSE(scene->getPace().isPaused());
    EXPECT_EQ(scene->getPaceControls()->getMark()->getString(), "");
    EXPECT_FALSE(scene->getPauseVeil()->isVisible());
    EXPECT_NE(gameState(scene), before);
}

TEST_F(PlayPaceTest, LosingTheFocusPausesVisiblyAndTheGameStaysPausedWhenTheWindowComesBack) {
    seenTutorial();
    GameScene* scene = start(11);
    ASSERT_TRUE(runUntilState("game", 300));
    runner.run(300);
    AppDelegate app(nullptr);
    app.applicationDidEnterBackground();  // focus lost, or the window minimised
    EXPECT_TRUE(scene->getPace().isPaused());
    EXPECT_TRUE(scene->getPauseVeil()->isVisible());
    const std::vector<double> before = gameState(scene);
    runner.run(60);
    app.applicationWillEnterForeground();
    runner.run(300);
    EXPECT_TRUE(scene->getPace().isPaused()) << "until the player goes on";
    EXPECT_TRUE(scene->getPauseVeil()->isVisible());
    EXPECT_EQ(gameState(scene), before);
    // A second loss of the focus keeps the game paused rather than letting it go on.
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_TRUE(scene->getPace().isPaused());
    runner.key(runner.framesRun() + 1, engine::Key::Space);
    runner.run(30);
    EXPECT_FALSE(scene->getPace().isPaused());
    EXPECT_NE(gameState(scene), before);
}

// The pause menu's buttons: Resume goes on where the game stood (the same game as one never
// paused), Restart plays the station again from its caption, Quit leads to the route map.
TEST_F(PlayPaceTest, ThePauseMenuResumesBitForBitRestartsAndQuits) {
    constexpr int kBefore = 600, kPausedFor = 300, kAfter = 600;
    seenTutorial();
    GameScene* scene = start(37);
    ASSERT_TRUE(runUntilState("game", 300));
    runner.run(kBefore);
    auto tapButton = [&](PauseVeil::Button which) {
        UIBtn* button = scene->getPauseVeil()->getButton(which);
        ASSERT_NE(button, nullptr);
        runner.tap(runner.framesRun() + 1, button->getParent()->convertToWorldSpace(button->getPosition()));
        runner.run(2);
    };
    runner.tap(runner.framesRun() + 1, scene->getPaceControls()->getPauseButton()->getPosition());
    runner.run(2);
    ASSERT_TRUE(scene->getPace().isPaused());
    const int pausedFrom = runner.framesRun();
    runner.run(kPausedFor);
    // The settings opened from the pause and changed leave the game as it stood.
    tapButton(PauseVeil::kSettings);
    ASSERT_NE(scene->getSettings(), nullptr);
    ASSERT_TRUE(scene->getSettings()->isShown());
    for (const engine::Key key : {engine::Key::Left, engine::Key::Down, engine::Key::Down, engine::Key::Enter,
                                  engine::Key::Enter, engine::Key::Escape}) {
        runner.key(runner.framesRun() + 1, key);
        runner.run(20);
    }
    ASSERT_FALSE(scene->getSettings()->isShown());
    ASSERT_TRUE(scene->getPace().isPaused()) << "Escape closed the settings only";
    EXPECT_EQ(Lib::SoundManager::getInstance()->getMusicPercent(), 90);
    tapButton(PauseVeil::kResume);
    ASSERT_FALSE(scene->getPace().isPaused());
    const int pausedFrames = runner.framesRun() - pausedFrom;
    runner.run(kAfter);
    const std::vector<double> resumed = gameState(scene);
    const int frames = runner.framesRun();

    // The same game never paused.
    EXPECT_EQ(gameState(replayWithoutInput(37, frames - pausedFrames)), resumed);
    engine::Director::destroyInstance();
    TrainManager::deleteInstance();
    ObjHitManager::deleteInstance();

    scene = start(1);
    ASSERT_TRUE(runUntilState("game", 300));
    runner.key(runner.framesRun() + 1, engine::Key::Space);
    runner.run(2);
    tapButton(PauseVeil::kRestart);
    // Through the blank scene that waits for the old game to go (the new one may reuse its memory).
    ASSERT_TRUE(runner.runUntil(
        [&] { return dynamic_cast<RetryScene*>(engine::Director::getInstance()->getRunningScene()) != nullptr; }, 10));
    ASSERT_TRUE(runner.runUntil([&] {
        return dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene()) &&
               !engine::Director::getInstance()->isInTransition();
    }, 120));
    EXPECT_EQ(state(), "init");
    scene = static_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
    EXPECT_EQ(scene->stage, 1);
    ASSERT_TRUE(runUntilState("game", 300));
    runner.key(runner.framesRun() + 1, engine::Key::Space);
    runner.run(2);
    tapButton(PauseVeil::kQuit);
    ASSERT_TRUE(runner.runUntil([&] { return !engine::Director::getInstance()->isInTransition(); }, 120));
    EXPECT_EQ(dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene()), nullptr);
    EXPECT_EQ(lastGameOutcome().end, GameOutcome::End::Quit);
}

TEST_F(PlayPaceTest, ThePauseButtonAndTheQuitQuestionShareTheFreeze) {
    seenTutorial();
    GameScene* scene = start(1);
    runner.run(30);
    ASSERT_EQ(state(), "init");
    runner.tap(runner.framesRun() + 1, scene->getPaceControls()->getPauseButton()->getPosition());
    runner.run(2);
    ASSERT_TRUE(scene->getPace().isPaused());
    runner.run(600);  // the start caption waits too
    EXPECT_EQ(state(), "init");
    pressQuit();
    ASSERT_EQ(scene->mode, 1);
    answer(scene->dialog, 1);  // no: still paused
    EXPECT_TRUE(scene->getPace().isPaused());
    runner.run(300);
    EXPECT_EQ(state(), "init");
    pressQuit();
    answer(scene->dialog, 0);  // yes: the end runs on unpaused
    EXPECT_FALSE(scene->getPace().isPaused());
    ASSERT_TRUE(runner.runUntil([] { return lastGameOutcome().resultShown; }, 400));
    runner.key(runner.framesRun() + 1, engine::Key::Space);  // no pause once the game has ended
    runner.run(1);
    EXPECT_FALSE(scene->getPace().isPaused());
}

// Input placed by game update: at speed n, update s is the first of drawn frame (s + n - 1) / n,
// so every update used here is 1 more than a multiple of 3.
struct PacedInput {
    engine::InputScript& script;
    int speed;
    int frame(int update) const { return (update + speed - 1) / speed; }
    void tap(int update, const engine::Vec2& point, int id) {
        script.touchBegan(frame(update), id, point);
        script.touchEnded(frame(update + 3), id, point);
    }
    void drag(int update, const engine::Vec2& from, const engine::Vec2& to, int steps, int id) {
        script.touchBegan(frame(update), id, from);
        for (int i = 1; i <= steps; ++i) script.touchMoved(frame(update + 3 * i), id, from + (to - from) * (float(i) / steps));
        script.touchEnded(frame(update + 3 * (steps + 1)), id, to);
    }
};

std::string playShibuya(int speed, engine::HeadlessRunner& runner) {
    GameRandom::seed(11);
    GameScene* scene = GameScene::create(37);
    scene->setSpeed(speed);
    engine::Director::getInstance()->runWithScene(scene);
    PacedInput input{runner, speed};
    input.drag(1201, kFirstHandle, {330, 166}, 12, 1);
    input.drag(2401, {320, 700}, {260, 620}, 6, 2);
    runner.key(input.frame(3001), engine::Key::PageDown);
    input.tap(3601, {300, 600}, 3);
    // Shibuya overflows after about 70 s of play.
    runner.runUntil([] { return lastGameOutcome().resultShown; }, 9000 / speed);
    const std::string line = resultLine(lastGameOutcome(), 11);
    engine::Director::destroyInstance();
    TrainManager::deleteInstance();
    ObjHitManager::deleteInstance();
    return line;
}

TEST_F(PlayPaceTest, AGameAtThreeTimesEndsWithTheSameResultAsAtOnce) {
    seenTutorial();
    engine::HeadlessRunner normal(kFrame);
    const std::string once = playShibuya(1, normal);
    engine::HeadlessRunner fast(kFrame);
    const std::string thrice = playShibuya(3, fast);
    EXPECT_EQ(thrice, once);
    EXPECT_NE(once.find(" end=overflow"), std::string::npos) << once;
    EXPECT_EQ(once.find(" score=0 "), std::string::npos) << once;
    EXPECT_LT(fast.framesRun() * 2, normal.framesRun());
}

TEST(PlayPace, SpeedCyclesThroughOneTwoThreeAndAPauseRunsNoUpdate) {
    PlayPace pace;
    EXPECT_EQ(pace.updatesThisFrame(), 1);
    pace.cycleSpeed();
    EXPECT_EQ(pace.updatesThisFrame(), 2);
    pace.cycleSpeed();
    EXPECT_EQ(pace.updatesThisFrame(), 3);
    pace.cycleSpeed();
    EXPECT_EQ(pace.getSpeed(), 1);
    pace.setSpeed(4);
    EXPECT_EQ(pace.getSpeed(), 1);
    pace.setSpeed(3);
    pace.setPaused(true);
    EXPECT_EQ(pace.updatesThisFrame(), 0);
    EXPECT_EQ(pace.getSpeed(), 3);
}

}  // namespace
