/*
 * Steps the Director frame by frame through HeadlessRunner and checks scene changes, fades,
 * touches, pausing and schedules. ProbeScene writes each stage of its life into the shared list
 * g_events, which the tests compare with the order they expect. After handing a scene to the
 * Director a test runs a frame before judging, and clears the list where earlier events would be
 * in the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cache/TextureCache.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessRunner.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Global rather than a member of the scene, because the entry made by the destructor has to
// outlive the scene.
std::vector<std::string> g_events;

// A scene that reports its life and counts its frames.
class ProbeScene : public Scene {
public:
    static ProbeScene* create(const std::string& name) {
        return createObjectWith<ProbeScene>([&](ProbeScene& s) { return s.init(name); });
    }
    bool init(const std::string& name) {
        // This init takes a name and hides the base's init, so the base has to be called
        // explicitly, and before anything else is set up.
        Scene::init();
        setName(name);
        g_events.push_back("init " + name);
        // The count goes up through the scheduler, so it stands still whenever schedules do.
        schedule([this](float) { ++updates; }, "update");
        return true;
    }
    void onEnter() override {
        Scene::onEnter();
        g_events.push_back("enter " + getName());
    }
    void onExit() override {
        // Reported before the base leaves, whereas entering is reported after the base has
        // entered.
        g_events.push_back("exit " + getName());
        Scene::onExit();
    }
    // The name can still be read here, since the base class is destroyed only after this body has
    // run.
    ~ProbeScene() override { g_events.push_back("destroyed " + getName()); }
    int updates = 0;
};

class CountingHandler : public TargetedTouchHandler {
public:
    bool onTouchBegan(Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

class DirectorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_events.clear();
    }
    HeadlessRunner runner;
};

TEST_F(DirectorTest, AFadedReplacementInitialisesTheNewSceneFirstAndExitsTheOldOneWhenTheFadeEnds) {
    ProbeScene* first = ProbeScene::create("first");
    Director::getInstance()->runWithScene(first);
    runner.run(1);
    g_events.clear();

    ProbeScene* second = ProbeScene::create("second");
    Director::getInstance()->replaceScene(second, 0.5f);
    runner.run(1);
    // create already initialised the second scene before the Director heard of it. There is no
    // "exit first" yet, because the old scene stays until the fade ends.
    EXPECT_EQ(g_events, (std::vector<std::string>{"init second", "enter second"}));
    EXPECT_TRUE(Director::getInstance()->isInTransition());

    // Both scenes run during the fade; after 0.5 s of frames (30 at 60 fps) the old one exits
    // and goes away.
    first->retain();
    const int firstUpdates = first->updates;
    // The frame run above only began the fade. With 29 more, 29 of the 30 frames have passed and
    // the second scene has counted 29 updates; the next one completes 0.5 s.
    runner.run(29);
    EXPECT_TRUE(Director::getInstance()->isInTransition());
    EXPECT_EQ(first->updates, firstUpdates + 29);
    EXPECT_EQ(second->updates, 29);
    runner.run(1);
    EXPECT_FALSE(Director::getInstance()->isInTransition());
    EXPECT_EQ(g_events.back(), "exit first");
    EXPECT_EQ(Director::getInstance()->getRunningScene(), second);
    // The retain above kept the old scene alive past its exit, so this release runs the
    // destructor. That is why "exit first" was still the last event until now.
    first->release();
    EXPECT_EQ(g_events.back(), "destroyed first");
}

TEST_F(DirectorTest, PicturesOnlyTheOldSceneUsedLeaveTheCacheOnceItIsGone) {
    const auto picture = [](const char* name) {
        // 4 x 4 pixels of four bytes each, all 255: opaque white.
        std::vector<std::uint8_t> rgba(4 * 4 * 4, 255);
        Texture* texture = Texture::createWithPixels(4, 4, std::move(rgba), name);
        TextureCache::getInstance()->addTexture(name, texture);
        return texture;
    };
    Scene* first = Scene::create();
    first->addChild(Sprite::createWithTexture(picture("old.png")));
    Director::getInstance()->runWithScene(first);
    runner.run(1);
    Scene* second = Scene::create();
    second->addChild(Sprite::createWithTexture(picture("new.png")));
    Director::getInstance()->replaceScene(second, 0.5f);
    // Ten of the fade's 30 frames, so the old scene still needs its picture. The 30 after that
    // carry it well past the end.
    runner.run(10);
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey("old.png"), nullptr) << "the old scene still fades out";
    runner.run(30);
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("old.png"), nullptr);
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey("new.png"), nullptr);
}

TEST_F(DirectorTest, TouchesAreIgnoredDuringTheFade) {
    Director::getInstance()->runWithScene(ProbeScene::create("first"));
    runner.run(1);
    CountingHandler handler;
    Director::getInstance()->getTouchDispatcher()->addTargetedHandler(&handler, 0, false);
    Director::getInstance()->replaceScene(ProbeScene::create("second"), 0.5f);
    // One tap falls within the 30 frames of the fade and the other after it, so just one may reach
    // the handler.
    runner.tap(3, {100, 100});
    runner.tap(40, {100, 100});
    runner.run(45);
    EXPECT_EQ(handler.began, 1);
}

TEST_F(DirectorTest, AnImmediateReplacementExitsTheOldSceneBeforeTheNewOneEnters) {
    Director::getInstance()->runWithScene(ProbeScene::create("first"));
    runner.run(1);
    g_events.clear();
    Director::getInstance()->replaceScene(ProbeScene::create("second"));
    runner.run(1);
    // Nothing else holds the first scene here, so it is destroyed as it is replaced, before the
    // new one enters. In a fade the order is the other way round: the new scene enters first.
    EXPECT_EQ(g_events, (std::vector<std::string>{"init second", "exit first", "destroyed first", "enter second"}));
}

TEST_F(DirectorTest, PausingStopsSchedulesButKeepsDrawing) {
    ProbeScene* scene = ProbeScene::create("only");
    Director::getInstance()->runWithScene(scene);
    runner.run(2);
    const int updates = scene->updates;
    Director::getInstance()->pause();
    runner.run(5);
    EXPECT_EQ(scene->updates, updates);
    // Two frames before the pause and five during it make seven drawn. The cast relies on the
    // runner having put a NullRenderer in place.
    EXPECT_EQ(static_cast<NullRenderer&>(Director::getInstance()->getRenderer()).frames, 7);
    Director::getInstance()->resume();
    runner.run(1);
    EXPECT_EQ(scene->updates, updates + 1);
}

TEST_F(DirectorTest, SchedulesGetTheFrameTimeAndOneShotTimersFireOnce) {
    ProbeScene* scene = ProbeScene::create("only");
    Director::getInstance()->runWithScene(scene);
    runner.run(1);
    std::vector<float> deltas;
    scene->schedule([&](float dt) { deltas.push_back(dt); }, "deltas");
    int fired = 0;
    scene->scheduleOnce([&](float) { ++fired; }, 0.1f, "once");
    runner.setFrameTime(0.04f);
    // Five frames of 0.04 s make 0.2 s. The 0.1 s timer is due in the third frame, at 0.12 s, and
    // the two after it would show a second firing.
    runner.run(5);
    // Comparing floats exactly works because the frame time has to arrive unchanged, not summed or
    // measured.
    EXPECT_EQ(deltas, std::vector<float>(5, 0.04f));
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(scene->isScheduled("once"));
}

}  // namespace
