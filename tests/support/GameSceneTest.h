#pragma once
// Base fixture for tests of whole games: the station fixture with a fixed seed, a game scene of a
// stage running in the director, and helpers to run it frame by frame with a fixed frame time.

#include <string>

#include "engine/testing/HeadlessRunner.h"
#include "game/GameScene.h"
#include "game/Tutorial.h"
#include "math/GameRandom.h"
#include "math/ObjHitManager.h"
#include "save/SaveParam.h"
#include "scene/SceneState.h"
#include "scene/SceneStateManager.h"
#include "sim/TrainManager.h"
#include "stage/GlobalParam.h"
#include "support/StationTest.h"
#include "ui/UIBtn.h"
#include "ui/UIDialog.h"

class GameSceneTest : public StationTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        StationTest::SetUp();
        GameRandom::seed(1);
    }
    void TearDown() override {
        engine::Director::destroyInstance();  // the scene exits and tears its game down
        TrainManager::deleteInstance();
        ObjHitManager::deleteInstance();
        StationTest::TearDown();
    }

    // Marks every game tutorial page as seen in the store, as an earlier launch would have.
    static void seenTutorial() {
        for (int i = 0; i < 6; ++i) Lib::SaveParam::getInstance()->set("game_init" + std::to_string(i), 1);
        Lib::SaveParam::getInstance()->save();
        Lib::SaveParam::deleteInstance();
    }
    // A game of `stage` running in the director, after its first frame.
    GameScene* start(int stage) {
        GameScene* scene = GameScene::create(stage);
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        engine::Director::getInstance()->runWithScene(scene);
        runner.run(1);
        return scene;
    }
    static std::string state() {
        SceneState* current = SceneStateManager::getInstance()->getCurrent();
        return current ? current->name : "";
    }
    // Runs until the game is in `name`; false when it is not within `frames`.
    bool runUntilState(const std::string& name, int frames) {
        return runner.runUntil([&] { return state() == name; }, frames);
    }
    static GlobalParam& globals() { return *GlobalParam::getInstance(); }

    // Where button `i` of a dialog is on the screen.
    static engine::Vec2 buttonPoint(UIDialog* dialog, int i) {
        UIBtn* button = dialog->getButton(i);
        return button->getParent()->convertToWorldSpace(button->getPosition());
    }
    // Waits for the dialog to finish opening, then taps its button `i`.
    void answer(UIDialog* dialog, int i) {
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(runner.runUntil([&] { return dialog->getState() == UIFrame::kOpen; }, 120));
        runner.tap(runner.framesRun() + 1, buttonPoint(dialog, i));
        runner.run(2);
    }
    // Taps the quit button.
    void pressQuit() {
        runner.tap(runner.framesRun() + 1, {600.0f, 1016.0f});
        runner.run(2);
    }

    engine::HeadlessRunner runner{kFrame};
};
