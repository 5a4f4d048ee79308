/*
 * Follows scene states through entering, running, leaving and deletion by means of a shared call
 * log. LoggingState writes to g_calls, and the tests drive the state manager either directly or
 * through a scene stepped by the headless runner, then compare the log with the expected order. A
 * change of state is carried out inside the call that asks for it. The manager owns the states
 * added to it and deletes them with itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/HeadlessRunner.h"
#include "scene/BaseScene.h"
#include "scene/SceneState.h"
#include "scene/SceneStateManager.h"
#include "support/GameTest.h"

namespace {

// Global so that state destructors can still write to it while the manager is being deleted.
std::vector<std::string> g_calls;

// Logs its calls; a state named in `next` requests that state from its first onMain.
class LoggingState : public SceneState {
public:
    explicit LoggingState(std::string tag, std::string next = "") : tag_(std::move(tag)), next_(std::move(next)) {}
    ~LoggingState() override { g_calls.push_back("delete " + tag_); }
    // tag_ identifies the object and name is what the manager filed it under, so logging both
    // shows that they were paired correctly.
    void onInit(BaseScene*) override { g_calls.push_back("init " + tag_ + " as " + name); }
    void onMain(BaseScene* scene) override {
        g_calls.push_back("main " + tag_);
        // By the time this returns, the state has had its onDestroy and the next one its onInit.
        // The object itself lives on in the manager, so its members can still be read.
        if (!next_.empty()) scene->changeStateRequest(next_);
        if (!next_.empty()) g_calls.push_back("after request " + tag_);
    }
    void onDestroy(BaseScene*) override { g_calls.push_back("destroy " + tag_); }

private:
    std::string tag_;
    std::string next_;
};

class StateScene : public BaseScene {
public:
    static StateScene* create() { return engine::createObject<StateScene>(); }
    bool init() override { return BaseScene::init(&StateScene::onUpdate); }
    void onUpdate(float dt) override {
        // The base class comes first because it passes the frame time to the device clock, which a
        // state may read in its onMain.
        BaseScene::onUpdate(dt);
        SceneStateManager::getInstance()->onUpdate(this);
    }
};

class SceneStateTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        g_calls.clear();
    }
    SceneStateManager* manager() { return SceneStateManager::getInstance(); }
};

TEST_F(SceneStateTest, ChangingStateLeavesTheOldStateThenEntersTheNewOneInsideTheCall) {
    manager()->addState("a", new LoggingState("A"));
    manager()->addState("b", new LoggingState("B"));
    manager()->onUpdate(nullptr);  // no current state: nothing happens
    EXPECT_TRUE(g_calls.empty());

    manager()->changeState("a", nullptr);
    manager()->changeState("b", nullptr);
    // Asking for the current state is not ignored, so onDestroy and onInit both run on the same
    // object.
    manager()->changeState("b", nullptr);  // its own name: left and entered again
    // An unknown name still leaves b, but nothing replaces it. The current state becomes null and
    // the following onUpdate does nothing.
    manager()->changeState("nowhere", nullptr);
    manager()->onUpdate(nullptr);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"init A as a", "destroy A", "init B as b", "destroy B",
                                                 "init B as b", "destroy B"}));
    EXPECT_EQ(manager()->getCurrent(), nullptr);
}

TEST_F(SceneStateTest, TheFirstOfTwoEqualNamesWinsAndNamesAreMatchedExactly) {
    auto* first = new LoggingState("first");
    manager()->addState("game", first);
    manager()->addState("game", new LoggingState("second"));
    // The earlier entry is found first, so the second can't be reached by name.
    EXPECT_EQ(manager()->getState("game"), first);
    EXPECT_EQ(manager()->getState("Game"), nullptr);
    EXPECT_EQ(manager()->getState("gam"), nullptr);
}

TEST_F(SceneStateTest, DeletingTheManagerDeletesEveryStateOnceLastFirstAndAFreshOneIsEmpty) {
    manager()->addState("a", new LoggingState("A"));
    manager()->addState("b", new LoggingState("B"));
    manager()->changeState("a", nullptr);
    g_calls.clear();
    SceneStateManager::deleteInstance();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"delete B", "delete A"}));  // no onDestroy at teardown
    EXPECT_EQ(SceneStateManager::s_pInstance, nullptr);
    // The call to manager() creates a new instance, which knows none of the old states.
    EXPECT_EQ(manager()->getState("a"), nullptr);
}

TEST_F(SceneStateTest, AChangeRequestedInOnMainRunsTheNewStatesOnMainOnlyInTheNextFrame) {
    StateScene* scene = StateScene::create();
    engine::Director::getInstance()->runWithScene(scene);
    manager()->addState("first", new LoggingState("first", "second"));
    manager()->addState("second", new LoggingState("second"));
    manager()->changeState("first", scene);
    engine::HeadlessRunner runner;
    runner.run(1);  // the scene enters
    g_calls.clear();
    runner.run(1);
    // The last entry comes from the old state's onMain, which resumes once the change is done. No
    // "main second" appears, since this frame's onMain call was already spent on the first state.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"main first", "destroy first", "init second as second",
                                                 "after request first"}));
    g_calls.clear();
    runner.run(1);
    EXPECT_EQ(g_calls, std::vector<std::string>{"main second"});
}

TEST_F(SceneStateTest, TheSceneFrameFeedsTheDeviceClockBeforeTheStateRuns) {
    StateScene* scene = StateScene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::HeadlessRunner runner(0.35f);
    // One frame to enter the scene and one to update it; the 0.35 s step reaches readers as 0.1.
    runner.run(2);
    EXPECT_FLOAT_EQ(Lib::Device::getInstance()->getDeltaTime(), 0.1f);  // capped for every reader
}

}  // namespace
