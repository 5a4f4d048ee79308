/*
 * Launches an AppDelegate with a small scene factory and checks what it leaves in the shared
 * engine objects: search paths, director, device and the recorded audio calls. The launch changes
 * state that belongs to the whole process, so the fixture empties the search paths before a test
 * and restores them afterwards. The first scene runs only after a turn of the main loop, which is
 * why some tests call mainLoop themselves between launch and check.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/AppDelegate.h"
#include "engine/input/DesktopInput.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/Device.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace {

class AppDelegateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedPaths = engine::FileUtils::getInstance()->getSearchPaths();
        // Starting from an empty list, the paths counted after a launch owe nothing to an earlier
        // test.
        engine::FileUtils::getInstance()->setSearchPaths({});
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->setSearchPaths(savedPaths);
        // A launch leaves the device singleton behind; without this the next test's non-null check
        // could pass on the old one.
        Lib::Device::deleteInstance();
        EngineTest::TearDown();
    }
    std::vector<std::string> savedPaths;
};

TEST_F(AppDelegateTest, LaunchSetsUpTheEngineAndRunsTheGivenScene) {
    engine::Scene* first = nullptr;
    // The factory also notes the scene it makes, so that the running scene can be compared with
    // that very object.
    AppDelegate app([&] { return first = engine::Scene::create(); });
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    const std::vector<std::string> expected = {"effect", "map", "MenuButton", "slider", "sounds",
                                               "telop",  "train", "ui",       "test"};
    const auto& paths = engine::FileUtils::getInstance()->getSearchPaths();
    // Has to stop the test on a mismatch, because the loop below indexes both lists. It compares
    // them position by position, so the order counts too.
    ASSERT_EQ(paths.size(), expected.size());
    for (size_t i = 0; i < paths.size(); ++i) EXPECT_NE(paths[i].find(expected[i]), std::string::npos) << paths[i];

    engine::Director* director = engine::Director::getInstance();
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(director->getWinSize(), engine::Size(640, 1136));
    ASSERT_NE(Lib::Device::s_pInstance, nullptr);
    EXPECT_EQ(Lib::Device::s_pInstance->screenSize, engine::Vec2(640, 1136));
    EXPECT_EQ(Lib::Device::s_pInstance->displayType, 2);
    director->mainLoop(1.0f / 60);
    EXPECT_EQ(director->getRunningScene(), first);
}

TEST_F(AppDelegateTest, BackgroundPausesTheLoopThenTheMusicAndForegroundResumesBoth) {
    AppDelegate app([] { return engine::Scene::create(); });
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    app.applicationDidEnterBackground();
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    // Exactly one call is expected, so a doubled pause would fail as well.
    EXPECT_EQ(audio().count("pauseMusic"), 1u);
    app.applicationWillEnterForeground();
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    EXPECT_EQ(audio().count("resumeMusic"), 1u);
}

// A focus loss is the Pause key, which a game's replay records; before the first scene has come
// in nobody hears it, so it is not pressed (a page that starts without the focus replayed otherwise).
TEST_F(AppDelegateTest, AFocusLossPressesPauseOnlyOnceASceneRuns) {
    struct KeyProbe : engine::DesktopInputHandler {
        std::vector<engine::Key> keys;
        void onKeyPressed(engine::Key key) override { keys.push_back(key); }
    } probe;
    AppDelegate app([] { return engine::Scene::create(); });
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    engine::Director* director = engine::Director::getInstance();
    director->getDesktopInput()->addHandler(&probe);
    app.applicationDidEnterBackground();
    // No turn of the loop has run yet: the loop is paused, but no key is pressed.
    EXPECT_TRUE(probe.keys.empty());
    EXPECT_TRUE(director->isPaused());
    app.applicationWillEnterForeground();
    // Brings the first scene in, which is what sets the second focus loss apart from the first.
    director->mainLoop(1.0f / 60);
    app.applicationDidEnterBackground();
    // Compares the whole list: one press in total, none from the first loss or from the return to
    // the foreground.
    EXPECT_EQ(probe.keys, std::vector<engine::Key>{engine::Key::Pause});
    app.applicationWillEnterForeground();
    // The probe is a local of this test, so it must leave the shared input before it goes out of
    // scope.
    director->getDesktopInput()->removeHandler(&probe);
}

TEST_F(AppDelegateTest, AFileInTwoSearchFoldersComesFromTheEarlier) {
    TempFolder root;
    const char* folders[] = {"effect", "map", "MenuButton", "slider", "sounds", "telop", "train", "ui", "test"};
    // Each folder holds "here.txt" and every folder after it holds "from_<folder>.txt" too.
    for (int i = 0; i < 9; ++i) {
        // Folder i gets from_<folder j> for each j up to i, with its own name as the contents:
        // from_effect.txt lies in all nine folders, from_ui.txt only in ui and test.
        for (int j = 0; j <= i; ++j) root.write(std::string(folders[i]) + "/from_" + folders[j] + ".txt", folders[i]);
    }
    // The fixture restores the search paths but not the asset root, so this test puts the root
    // back itself.
    const std::string savedRoot = engine::FileUtils::getInstance()->getAssetRoot();
    engine::FileUtils::getInstance()->setAssetRoot(root.path());
    AppDelegate app([] { return engine::Scene::create(); });
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    for (const char* folder : folders) {
        const std::string name = std::string("from_") + folder + ".txt";
        // The contents tell which copy was read: from_map.txt must give "map", though seven later
        // folders hold a copy with another name in it.
        EXPECT_EQ(engine::FileUtils::getInstance()->readFile(name, 64), folder) << name;
    }
    engine::FileUtils::getInstance()->setAssetRoot(savedRoot);
}

TEST_F(AppDelegateTest, LaunchFailsWhenTheFirstSceneCannotBeMade) {
    AppDelegate app([]() -> engine::Scene* { return nullptr; });
    EXPECT_FALSE(app.applicationDidFinishLaunching());
    EXPECT_FALSE(logLines.empty());
}

}  // namespace
