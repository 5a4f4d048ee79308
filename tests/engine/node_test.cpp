/*
 * Exercises the scene tree: draw order, visibility, coordinate conversion, reference counts, enter
 * and exit hooks, and removal of children. Recording nodes write their name to a shared list when
 * drawn, entered or left, and the tests compare that list with the expected one. Tests that need a
 * running scene hand it to the Director and step it with mainLoop. Two tests drive long random
 * sequences from fixed seeds and check the parent against a plain vector of live children.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Records the order in which nodes are drawn.
class DrawRecorder : public Node {
public:
    static DrawRecorder* create(std::vector<std::string>* order, const std::string& name) {
        auto* node = createObject<DrawRecorder>();
        node->setOrder(order, name);
        return node;
    }
    void setOrder(std::vector<std::string>* order, const std::string& name) {
        order_ = order;
        setName(name);
    }
    void draw(Renderer&, const Affine&) override { order_->push_back(getName()); }
    using Node::setDrawHasEffects;
    void onEnter() override {
        Node::onEnter();
        order_->push_back("enter " + getName());
    }
    void onExit() override {
        order_->push_back("exit " + getName());
        Node::onExit();
    }

private:
    // Not owned; draw and both hooks write through it unchecked, so setOrder must run before the
    // node is drawn, entered or left.
    std::vector<std::string>* order_ = nullptr;
};

class NodeTest : public EngineTest {
protected:
    std::vector<std::string> order;  // outlives TearDown, where the last exit hooks run
};

TEST_F(NodeTest, ChildrenDrawInZOrderWithArrivalBreakingTiesAndNegativeZBeforeTheParent) {
    DrawRecorder* parent = DrawRecorder::create(&order, "parent");
    parent->addChild(DrawRecorder::create(&order, "b"), 1);
    parent->addChild(DrawRecorder::create(&order, "a"), 0);
    parent->addChild(DrawRecorder::create(&order, "c"), 1);
    parent->addChild(DrawRecorder::create(&order, "under"), -1);
    NullRenderer renderer;
    parent->visit(renderer, Affine::identity(), 255);
    EXPECT_EQ(order, (std::vector<std::string>{"under", "parent", "a", "b", "c"}));

    // A reordered child comes last among its equals.
    order.clear();
    // The z stays 1, so the call changes nothing but arrival: b now counts as newer than c.
    parent->reorderChild(parent->getChildren()[2], 1);  // "b" (after sorting: under, a, b, c)
    parent->visit(renderer, Affine::identity(), 255);
    EXPECT_EQ(order, (std::vector<std::string>{"under", "parent", "a", "c", "b"}));
}

TEST_F(NodeTest, InvisibleNodesAndTheirChildrenAreNotDrawn) {
    DrawRecorder* parent = DrawRecorder::create(&order, "parent");
    DrawRecorder* hidden = DrawRecorder::create(&order, "hidden");
    hidden->addChild(DrawRecorder::create(&order, "grandchild"));
    parent->addChild(hidden);
    hidden->setVisible(false);
    NullRenderer renderer;
    parent->visit(renderer, Affine::identity(), 255);
    EXPECT_EQ(order, std::vector<std::string>{"parent"});
}

// With pictures discarded, a visit goes down just those branches that hold a node whose drawing
// has effects, and draws the nodes on the way; a hidden node ends the descent.
TEST_F(NodeTest, ARendererThatDiscardsPicturesVisitsOnlyWhereDrawingHasEffects) {
    DrawRecorder* root = DrawRecorder::create(&order, "root");
    DrawRecorder* a = DrawRecorder::create(&order, "a");
    DrawRecorder* b = DrawRecorder::create(&order, "b");
    DrawRecorder* hidden = DrawRecorder::create(&order, "hidden");
    DrawRecorder* effects = DrawRecorder::create(&order, "effects");
    DrawRecorder* hiddenEffects = DrawRecorder::create(&order, "hidden effects");
    effects->setDrawHasEffects(true);
    effects->retain();  // moved between parents below
    a->addChild(effects);
    b->addChild(DrawRecorder::create(&order, "b1"));
    hiddenEffects->setDrawHasEffects(true);
    hidden->addChild(hiddenEffects);
    hidden->setVisible(false);
    root->addChild(a, 0);
    root->addChild(b, 1);
    root->addChild(hidden, 2);
    NullRenderer renderer;
    renderer.setDiscardsPictures(true);
    const auto drawn = [&] {
        order.clear();
        root->visit(renderer, Affine::identity(), 255);
        return order;
    };
    // effects sits under a, so a is drawn on the way; b and b1 have no effects at or below them
    // and are passed over.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"root", "a", "effects"}));

    // The counts follow a node that moves, and one that stops having effects.
    a->removeChild(effects);
    b->addChild(effects);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"root", "b", "effects"}));
    effects->setDrawHasEffects(false);
    EXPECT_EQ(drawn(), std::vector<std::string>{"root"});  // on the way to the hidden one, which stops it
    effects->setDrawHasEffects(true);
    effects->release();

    renderer.setDiscardsPictures(false);
    // A normal visit ignores the effects flag. b1 precedes effects because it reached b first at
    // the same z.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"root", "a", "b", "b1", "effects"}));
}

TEST_F(NodeTest, ChildrenAreReadInDrawOrderWhetherOrNotAFrameWasDrawn) {
    // A run that draws nothing must see the children in the order a drawn one does.
    Node* parent = Node::create();
    // The first element names the tuple type and the bare braces after it take the same one. Both
    // c and d carry tag 7.
    for (const auto& [name, z, tag] : {std::tuple{"b", 1, 0}, {"a", 0, 0}, {"c", 1, 7}, {"d", 0, 7}}) {
        Node* child = Node::create();
        child->setName(name);
        parent->addChild(child, z, tag);
    }
    std::vector<std::string> names;
    for (const Node* child : parent->getChildren()) names.push_back(child->getName());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "d", "b", "c"}));
    // The lookup goes by draw order: d was added after c, but its z of 0 puts it first.
    EXPECT_EQ(parent->getChildByTag(7)->getName(), "d");
    parent->reorderChild(parent->getChildByTag(7), 1);
    EXPECT_EQ(parent->getChildren().back()->getName(), "d");
}

TEST_F(NodeTest, PointConversionFollowsPositionAnchorAndScaleOfEveryAncestor) {
    Node* outer = Node::create();
    outer->setPosition(100, 50);
    outer->setScale(2.0f);
    Node* inner = Node::create();
    inner->setContentSize({40, 20});
    inner->setAnchorPoint({0.5f, 0.5f});
    inner->setPosition(10, 10);
    inner->setScale(0.5f, 1.0f);
    outer->addChild(inner);

    // inner's local (20, 10) is its anchor: it sits at its position in outer, (10, 10).
    const Vec2 world = inner->convertToWorldSpace({20, 10});
    // outer doubles (10, 10) and adds its position: 100 + 20 and 50 + 20.
    EXPECT_FLOAT_EQ(world.x, 120.0f);
    EXPECT_FLOAT_EQ(world.y, 70.0f);
    const Vec2 back = inner->convertToNodeSpace(world);
    EXPECT_FLOAT_EQ(back.x, 20.0f);
    EXPECT_FLOAT_EQ(back.y, 10.0f);
    const Vec2 corner = inner->convertToWorldSpace({0, 0});
    // The corner is 20 left of the anchor, 10 after the x scale of 0.5, and 10 off it in y. From
    // (10, 10) that gives (0, 0) in outer, so the corner lands on outer's position, (100, 50).
    EXPECT_FLOAT_EQ(corner.x, 100.0f + 2.0f * (10.0f - 10.0f));
    EXPECT_FLOAT_EQ(corner.y, 50.0f + 2.0f * (10.0f - 10.0f));
}

TEST_F(NodeTest, ScenesScaleAboutTheirCentreWithTheCornerAtTheirPosition) {
    Scene* scene = Scene::create();
    scene->setScale(2.0f);
    const Vec2 centre = scene->convertToWorldSpace({320, 568});
    EXPECT_FLOAT_EQ(centre.x, 320.0f);
    EXPECT_FLOAT_EQ(centre.y, 568.0f);
    const Vec2 origin = scene->convertToWorldSpace({0, 0});
    // The centre stays put and distances from it double: 320 - 2 * 320 = -320, and 568 - 2 * 568 =
    // -568.
    EXPECT_FLOAT_EQ(origin.x, -320.0f);
    EXPECT_FLOAT_EQ(origin.y, -568.0f);
}

TEST_F(NodeTest, AutoreleasedNodesDieAtTheEndOfTheFrameUnlessAParentHoldsThem) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Node* kept = Node::create();
    Node* dropped = Node::create();
    scene->addChild(kept);
    dropped->retain();  // watch it from the test
    // The end of this frame drops the references the nodes got at creation; kept is left with the
    // scene's, dropped with the test's.
    Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(dropped->getReferenceCount(), 1u);  // only the test's reference is left
    dropped->release();
}

TEST_F(NodeTest, EnterAndExitHooksFollowTheRunningScene) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    scene->addChild(DrawRecorder::create(&order, "early"));
    Director::getInstance()->mainLoop(1.0f / 60);
    // Just the first entry is checked: the enter must come before whatever else the frame logs.
    EXPECT_EQ(order.front(), "enter early");

    DrawRecorder* late = DrawRecorder::create(&order, "late");
    scene->addChild(late);  // added to a running scene: enters at once
    EXPECT_TRUE(late->isRunning());
    order.clear();
    scene->removeChild(late);
    // No frame runs between the clear and the removal, so the exit is the one entry, and it comes
    // at once.
    EXPECT_EQ(order, std::vector<std::string>{"exit late"});
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndSchedulesWithoutCleanupKeepsThem) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->mainLoop(1.0f / 60);

    for (bool cleanup : {true, false}) {
        Node* child = Node::create();
        // Keeps the child alive through the removals, so its state can be read while it has no
        // parent.
        child->retain();
        scene->addChild(child);
        int ticks = 0;
        // The callback holds ticks by reference, so the child must be gone before this pass ends;
        // the removal and release at the bottom see to that.
        child->schedule([&ticks](float) { ++ticks; }, "tick");
        child->runAction(RepeatForever::create(DelayTime::create(1.0f)));
        scene->removeChild(child, cleanup);
        EXPECT_EQ(child->getNumberOfRunningActions(), cleanup ? 0u : 1u) << "cleanup " << cleanup;
        EXPECT_EQ(child->isScheduled("tick"), !cleanup) << "cleanup " << cleanup;
        // Kept schedules are paused while the node is out of the scene, and run again inside it.
        Director::getInstance()->mainLoop(1.0f / 60);
        EXPECT_EQ(ticks, 0);
        scene->addChild(child);
        Director::getInstance()->mainLoop(1.0f / 60);
        // With cleanup the schedule was erased, so coming back brings no tick; without it the one
        // frame in the scene gives exactly one.
        EXPECT_EQ(ticks, cleanup ? 0 : 1);
        child->removeFromParent();
        child->release();
    }
}

TEST_F(NodeTest, AHookThatRemovesASiblingDuringTheWalkOverTheChildren) {
    // A node that takes its later sibling out of the parent as it exits.
    class Remover : public DrawRecorder {
    public:
        // Not retained: it must still be alive when the exit hook runs.
        Node* sibling = nullptr;
        void onExit() override {
            // Runs before this node's own exit is logged, while the group is walking its children,
            // so the list changes under the walk.
            if (sibling) getParent()->removeChild(sibling);
            DrawRecorder::onExit();
        }
    };
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Node* group = Node::create();
    scene->addChild(group);
    auto* remover = createObject<Remover>();
    remover->setOrder(&order, "remover");
    group->addChild(remover);
    DrawRecorder* middle = DrawRecorder::create(&order, "middle");
    group->addChild(middle);
    group->addChild(DrawRecorder::create(&order, "last"));
    remover->sibling = middle;
    Director::getInstance()->mainLoop(1.0f / 60);
    order.clear();
    group->retain();  // the scene held the only reference
    scene->removeChild(group);
    EXPECT_EQ(order, (std::vector<std::string>{"exit remover", "exit last"}));  // the walk goes on past the hole
    // remover and last stay in the group after it leaves the scene. The list is checked apart from
    // the count, as it must close over the place middle left.
    EXPECT_EQ(group->getChildrenCount(), 2u);
    EXPECT_EQ(group->getChildren().size(), 2u);
    group->release();
}

TEST_F(NodeTest, RemovalsFromAListNobodyReadsStillFindEveryChild) {
    // Most of the children leave without the list being read, which closes it up on the way.
    std::mt19937 random(3);
    Node* parent = Node::create();
    std::vector<Node*> live;
    // Ten z values for a hundred children, so many share one.
    for (int i = 0; i < 100; ++i) {
        live.push_back(Node::create());
        parent->addChild(live.back(), int(random() % 10));
    }
    std::shuffle(live.begin(), live.end(), random);
    while (!live.empty()) {
        Node* child = live.back();
        // Keeps the child valid for the getParent check once the parent lets go.
        child->retain();
        parent->removeChild(child);
        EXPECT_EQ(child->getParent(), nullptr) << live.size();
        child->release();
        live.pop_back();
        // Asks for the count and not getChildren(), which would sort the list and spoil the case
        // under test.
        ASSERT_EQ(parent->getChildrenCount(), live.size());
    }
    EXPECT_TRUE(parent->getChildren().empty());
}

TEST_F(NodeTest, ChildrenByTagAndRemoveByTag) {
    Node* parent = Node::create();
    Node* a = Node::create();
    parent->addChild(a, 0, 7);
    parent->addChild(Node::create(), 0, 8);
    EXPECT_EQ(parent->getChildByTag(7), a);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST_F(NodeTest, ChildrenComeOutWhateverTheMovesSortsAndRemovalsBeforeThem) {
    // Removals find a child from where it last stood: between sorts, after re-sorts that moved
    // it, after additions, several in one frame, in any order; others' children are left alone.
    std::mt19937 random(7);
    Node* parent = Node::create();
    Node* other = Node::create();
    Node* stranger = Node::create();
    other->addChild(stranger);
    std::vector<Node*> live;
    auto add = [&] {
        Node* child = Node::create();
        parent->addChild(child, int(random() % 50));
        live.push_back(child);
    };
    for (int i = 0; i < 200; ++i) add();
    for (int round = 0; round < 60; ++round) {
        // Twenty moves a round leave children away from where the last sort put them, and the same
        // child can be moved more than once.
        for (int moves = 0; moves < 20; ++moves) parent->reorderChild(live[random() % live.size()], int(random() % 50));
        if (round % 3 != 2) parent->getChildren();  // sorts (not every round: removals also meet a dirty list)
        for (int removals = int(random() % 6); removals > 0 && !live.empty(); --removals) {
            const std::size_t k = random() % live.size();
            Node* child = live[k];
            child->retain();
            parent->removeChild(child, true);
            EXPECT_EQ(child->getParent(), nullptr) << "round " << round;
            child->release();
            live.erase(live.begin() + std::ptrdiff_t(k));
        }
        // stranger is not a child of parent, so this must change nothing: neither parent's count,
        // checked below, nor stranger's own parent, checked after the loop.
        parent->removeChild(stranger, true);
        // Fifteen rounds out of sixty add a child after the removals, so the next round starts
        // from a list with a newcomer in it.
        if (round % 4 == 0) add();
        ASSERT_EQ(parent->getChildrenCount(), live.size()) << "round " << round;
    }
    EXPECT_EQ(stranger->getParent(), other);
    // Copied so it can be sorted by address: the random moves make the draw order hard to predict,
    // so the two lists are compared as sets.
    std::vector<Node*> children = parent->getChildren();
    std::sort(children.begin(), children.end());
    std::sort(live.begin(), live.end());
    EXPECT_EQ(children, live);
}

}  // namespace
