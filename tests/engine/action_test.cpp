/*
 * Drives actions frame by frame through a headless runner and checks what they leave on nodes and
 * sprites. An action is created, handed to a node with runAction and stepped as the runner
 * advances the running scene. Expected values follow from frames run times frame time, so
 * setFrameTime comes before the run it applies to. The tests go from timing and interpolation to
 * nesting, then to targets stopped or added during a frame, and last to sprite animations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/Actions.h"
#include "engine/cache/AnimationCache.h"
#include "engine/render/Animation.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/HeadlessRunner.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class ActionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
        runner.run(1);  // the scene enters
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
    HeadlessRunner runner;
};

TEST_F(ActionTest, ASequenceEndsOnTheFrameThatReachesItsTotalLengthAtAnyFrameRate) {
    for (int fps : {60, 30}) {
        runner.setFrameTime(1.0f / static_cast<float>(fps));
        int endedAt = -1;
        const int start = runner.framesRun();
        // At 30 fps the inner boundaries fall between frames (0.25 s is frame 7.5, 0.35 s is
        // 10.5), so the end is right only if the steps pass their leftover time on.
        node->runAction(Sequence::create(DelayTime::create(0.25f), DelayTime::create(0.1f), DelayTime::create(0.05f),
                                         CallFunc::create([&] { endedAt = runner.framesRun() - start; })));
        // One second of frames lets the 0.4 s sequence finish within this pass; its callback
        // refers to endedAt and start, which are locals of the loop body.
        runner.run(fps);
        EXPECT_EQ(endedAt, fps * 4 / 10) << fps << " fps";  // 0.4 s
    }
}

TEST_F(ActionTest, AnActionRunsFromItsAddingUntilItEndsOrIsStopped) {
    runner.setFrameTime(0.1f);
    const std::function<void(Action*)> ends[] = {
        [&](Action*) { runner.run(2); },
        [&](Action* action) { node->stopAction(action); },
        [&](Action*) { node->stopAllActions(); },
    };
    for (const auto& end : ends) {
        Action* action = DelayTime::create(0.15f);
        // The extra reference keeps the action alive after the node drops it, so isRunning can
        // still be asked once it has ended.
        action->retain();
        EXPECT_FALSE(action->isRunning());
        node->runAction(action);
        EXPECT_TRUE(action->isRunning());
        end(action);
        EXPECT_FALSE(action->isRunning());
        action->release();
    }
}

TEST_F(ActionTest, TimeLeftOverByOneStepGoesIntoTheNext) {
    node->setPosition(0, 0);
    // 0.1 s frames: the first move ends 0.05 s into the second frame.
    runner.setFrameTime(0.1f);
    node->runAction(Sequence::create(MoveBy::create(0.15f, {150, 0}), MoveBy::create(1.0f, {0, 100})));
    runner.run(2);
    EXPECT_FLOAT_EQ(node->getPosition().x, 150.0f);
    // The second move gets 0.05 s of its 1 s, so y is 0.05 * 100 = 5; time lost at the boundary
    // would leave it at 0.
    EXPECT_NEAR(node->getPosition().y, 5.0f, 1e-3);
}

TEST_F(ActionTest, IntervalActionsInterpolateFromTheirStartValues) {
    runner.setFrameTime(0.25f);
    node->setPosition(10, 10);
    node->setOpacity(0);
    node->runAction(MoveTo::create(1.0f, {110, 10}));
    node->runAction(ScaleTo::create(1.0f, 3.0f));
    node->runAction(FadeIn::create(1.0f));
    // Half of each second has passed: x is 10 + 0.5 * 100 = 60, the scale is halfway from 1 to 3,
    // and the opacity 127.5 rounds up to 128.
    runner.run(2);
    EXPECT_FLOAT_EQ(node->getPosition().x, 60.0f);
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
    EXPECT_EQ(node->getOpacity(), 128);
    runner.run(2);
    EXPECT_FLOAT_EQ(node->getPosition().x, 110.0f);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, EasingBendsProgress) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below capture nothing and spell out this exact
        // return type.
        ActionInterval* (*make)(ActionInterval*);
        float expectedAtQuarter;
    };
    const Case cases[] = {
        {"sine in-out", [](ActionInterval* a) -> ActionInterval* { return EaseSineInOut::create(a); },
         static_cast<float>(-0.5 * (std::cos(M_PI * 0.25) - 1.0))},
        {"ease out rate 2", [](ActionInterval* a) -> ActionInterval* { return EaseOut::create(a, 2.0f); }, 0.5f},
    };
    runner.setFrameTime(0.25f);
    for (const Case& c : cases) {
        // MoveBy is relative, so each case has to start from 0 again for the expected x to hold.
        node->setPosition(0, 0);
        node->runAction(c.make(MoveBy::create(1.0f, {100, 0})));
        runner.run(1);
        // A quarter of the way in time, the sine curve has covered about 0.146 of the distance and
        // the rate 2 curve the square root of 0.25, which is 0.5.
        EXPECT_NEAR(node->getPosition().x, 100.0f * c.expectedAtQuarter, 1e-3) << c.name;
        runner.run(3);
        EXPECT_FLOAT_EQ(node->getPosition().x, 100.0f) << c.name;
    }
}

TEST_F(ActionTest, SpawnRepeatAndRepeatForeverKeepTheirTiming) {
    runner.setFrameTime(0.1f);
    int calls = 0;
    auto* spawn = Spawn::create(DelayTime::create(0.3f), Sequence::create(DelayTime::create(0.5f),
                                                                            CallFunc::create([&] { ++calls; })));
    // A spawn lasts as long as its longest branch, so the 0.3 s delay does not shorten the round.
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.5f);
    node->runAction(Repeat::create(spawn, 2));
    runner.run(5);
    EXPECT_EQ(calls, 1);
    runner.run(5);
    EXPECT_EQ(calls, 2);
    // Five more frames would fit a third round; the count staying at 2 shows that Repeat has
    // stopped.
    runner.run(5);
    EXPECT_EQ(calls, 2);

    // Rounds of 0.3 s driven by 0.25 s frames: the time past each round starts the next.
    int rounds = 0;
    runner.setFrameTime(0.25f);
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.3f), CallFunc::create([&] { ++rounds; }))));
    runner.run(12);  // 3 s
    // 3 s / 0.3 s = 10. If each round began afresh on a frame, it would take two frames (0.5 s)
    // and only 6 would fit.
    EXPECT_EQ(rounds, 10);
}

TEST_F(ActionTest, RemoveSelfTakesTheNodeOutOfItsParent) {
    node->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create()));
    runner.run(4);
    // The scene is asked, not the node, which may be gone once its parent lets go of it.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// Writes its number down at every step, then runs what the test gave it.
class Tally : public Action {
public:
    // Only the address of the list is kept, so the list must outlive every step of the action.
    static Tally* create(int number, std::vector<int>& steps) {
        return createObjectWith<Tally>([&](Tally& t) {
            t.number_ = number;
            t.steps_ = &steps;
            return true;
        });
    }
    // The number goes in before the callback runs, so whatever the callback stops or adds cannot
    // change this entry.
    void step(float) override {
        steps_->push_back(number_);
        if (then) then();
    }
    // It does not finish by itself, so a number missing from the list means that its target was
    // stopped or had not started.
    bool isDone() const override { return false; }
    std::function<void()> then;

private:
    int number_ = 0;
    std::vector<int>* steps_ = nullptr;
};

TEST_F(ActionTest, TargetsStoppedBetweenOrDuringFramesDropOutAndTheRestKeepTheirOrder) {
    std::vector<int> steps;
    std::vector<Node*> nodes;
    std::vector<Tally*> tallies;
    for (int i = 0; i < 7; ++i) {
        nodes.push_back(Node::create());
        scene->addChild(nodes.back());
        // The seventh node stays without an action, to be given its first one in the middle of a
        // frame.
        if (i < 6) tallies.push_back(static_cast<Tally*>(nodes.back()->runAction(Tally::create(i, steps))));
    }
    runner.run(1);
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 4, 5}));

    steps.clear();
    nodes[1]->stopAllActions();  // between frames
    nodes[4]->stopAllActions();
    runner.run(1);
    EXPECT_EQ(steps, (std::vector<int>{0, 2, 3, 5}));

    steps.clear();
    bool stopped = false;
    tallies[0]->then = [&] {  // during a frame: later targets stop before their step, a new one waits
        // The callback runs at every later step of target 0 too; without this guard each frame
        // would add another Tally to node 6.
        if (std::exchange(stopped, true)) return;
        nodes[3]->stopAllActions();
        nodes[5]->stopAllActions();
        nodes[6]->runAction(Tally::create(6, steps));
    };
    runner.run(1);
    EXPECT_EQ(steps, (std::vector<int>{0, 2}));

    steps.clear();
    nodes[1]->runAction(Tally::create(1, steps));  // back at the end: it got its action last
    runner.run(1);
    // Order follows when a target got its action, not its index: node 1 lost its old place when it
    // was stopped and now comes after node 6.
    EXPECT_EQ(steps, (std::vector<int>{0, 2, 6, 1}));
    EXPECT_EQ(nodes[4]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(nodes[6]->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, AnAnimationPlaysItsFramesAndAOneShotRunRestoresTheOriginalFrame) {
    Texture* texture = Texture::createWithPixels(4, 1, std::vector<std::uint8_t>(16, 255), "strip");
    std::vector<SpriteFrame*> frames;
    // Frame i starts at x = i in the strip, so the origin of a sprite's texture rectangle tells
    // which frame is on show.
    for (int i = 0; i < 4; ++i) frames.push_back(SpriteFrame::create(texture, Rect(static_cast<float>(i), 0, 1, 1)));
    Sprite* sprite = Sprite::createWithSpriteFrame(frames[0]);
    scene->addChild(sprite);
    Animation* animation = Animation::create({frames[1], frames[2], frames[3]}, 0.1f);
    animation->setRestoreOriginalFrame(true);
    AnimationCache::getInstance()->addAnimation(animation, "strip");  // keeps it past this frame

    runner.setFrameTime(0.1f);
    sprite->runAction(Animate::create(animation));
    std::vector<float> shown;
    // Each reading comes after 0.1 s has passed, so the first already finds frame 2. At 0.3 s the
    // one-shot run ends and frame 0 is back, while the looping run below wraps to frame 1.
    for (int i = 0; i < 4; ++i) {
        runner.run(1);
        shown.push_back(sprite->getTextureRect().origin.x);
    }
    EXPECT_EQ(shown, (std::vector<float>{2, 3, 0, 0}));  // frames 1, 2, 3 at 0, 0.1, 0.2 s; then the original

    sprite->runAction(RepeatForever::create(Animate::create(animation)));
    shown.clear();
    for (int i = 0; i < 4; ++i) {
        runner.run(1);
        shown.push_back(sprite->getTextureRect().origin.x);
    }
    EXPECT_EQ(shown, (std::vector<float>{2, 3, 1, 2}));  // looping: no return to the original
}

TEST_F(ActionTest, UnseenPicturesLeaveEndlessAnimationsStillButOneShotsKeepTheirTime) {
    Texture* texture = Texture::createWithPixels(4, 1, std::vector<std::uint8_t>(16, 255), "strip");
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(SpriteFrame::create(texture, Rect(static_cast<float>(i), 0, 1, 1)));
    Animation* animation = Animation::create({frames[1], frames[2], frames[3]}, 0.1f);
    AnimationCache::getInstance()->addAnimation(animation, "strip");
    Sprite* looping = Sprite::createWithSpriteFrame(frames[0]);
    Sprite* once = Sprite::createWithSpriteFrame(frames[0]);
    scene->addChild(looping);
    scene->addChild(once);
    Director::getInstance()->getRenderer().setDiscardsPictures(true);

    runner.setFrameTime(0.1f);
    looping->runAction(RepeatForever::create(Animate::create(animation)));
    // The frame counter lives outside the loop so that the callback can note the frame in which
    // the one-shot run ends.
    int endedAt = 0, frame = 0;
    once->runAction(Sequence::create(Animate::create(animation), CallFunc::create([&] { endedAt = frame; })));
    for (frame = 1; frame <= 5; ++frame) runner.run(1);
    EXPECT_EQ(looping->getTextureRect().origin.x, 1);  // its first frame, shown from the start
    // This animation does not ask for the original frame back, so the sprite stays on the last
    // one.
    EXPECT_EQ(once->getTextureRect().origin.x, 3);
    EXPECT_EQ(endedAt, 3);
    EXPECT_EQ(looping->getNumberOfRunningActions(), 1u);

    Director::getInstance()->getRenderer().setDiscardsPictures(false);
    runner.run(1);
    // The loop resumes 0.1 s into its round. Had the five unseen frames counted, 0.6 s would be
    // two whole rounds and x would be 1.
    EXPECT_EQ(looping->getTextureRect().origin.x, 2);  // seen again, it plays on
}

}  // namespace
