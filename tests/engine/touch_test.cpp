/*
 * Drives a touch dispatcher with made-up touches and compares the order of the calls that its
 * handlers receive. The handlers append short texts to one shared log, which the fixture clears
 * before each test. Targeted handlers are asked touch by touch and follow the ones they claim,
 * while standard handlers get the remaining touches of an event as one group. The last test uses
 * the director's own dispatcher, because a handler's destructor unregisters there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/TouchDispatcher.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Shared by all handlers, so the order of entries shows the order of calls between them.
std::vector<std::string> g_log;

// Claims touches that begin inside its box.
class BoxHandler : public TargetedTouchHandler {
public:
    BoxHandler(std::string name, Rect box) : name_(std::move(name)), box_(box) {}
    // The return value is the claim: a handler that returns false hears nothing more of that
    // touch.
    bool onTouchBegan(Touch* t) override {
        const bool inside = box_.containsPoint(t->getLocation());
        g_log.push_back(name_ + (inside ? " claims" : " ignores"));
        return inside;
    }
    void onTouchMoved(Touch*) override { g_log.push_back(name_ + " moved"); }
    void onTouchEnded(Touch* t) override {
        // Converted to int because std::to_string on a floating-point value would add decimals, as
        // in "99.000000".
        g_log.push_back(name_ + " ended at " + std::to_string(static_cast<int>(t->getLocation().x)));
    }

private:
    std::string name_;
    Rect box_;
};

class AllTouches : public StandardTouchHandler {
public:
    void onTouchesBegan(const std::vector<Touch*>& t) override { g_log.push_back("all began " + std::to_string(t.size())); }
    void onTouchesEnded(const std::vector<Touch*>& t) override { g_log.push_back("all ended " + std::to_string(t.size())); }
};

class TouchTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
    }
    TouchDispatcher dispatcher;
};

TEST_F(TouchTest, AClaimedTouchReportsItsMovesAndEndEvenOutsideTheArea) {
    BoxHandler box("box", Rect(0, 0, 10, 10));
    dispatcher.addTargetedHandler(&box, 0, false);
    // Each touch is an id and a position. The id stays 1 in all three events, which ties the move
    // and the end to the claim.
    dispatcher.touchesBegan({{1, {5, 5}}});
    dispatcher.touchesMoved({{1, {50, 5}}});
    dispatcher.touchesEnded({{1, {99, 5}}});
    EXPECT_EQ(g_log, (std::vector<std::string>{"box claims", "box moved", "box ended at 99"}));
}

TEST_F(TouchTest, LowerPrioritiesComeFirstAndASwallowingClaimHidesTheTouchFromTheRest) {
    BoxHandler late("late", Rect(0, 0, 100, 100));
    BoxHandler menu("menu", Rect(0, 0, 100, 100));
    BoxHandler first("first", Rect(0, 0, 1, 1));
    AllTouches all;
    // Registered out of order on purpose: the calls must follow -200, -128, 0. The arguments are
    // handler, priority and whether a claim swallows the touch.
    dispatcher.addTargetedHandler(&late, 0, false);
    dispatcher.addStandardHandler(&all, 0);
    dispatcher.addTargetedHandler(&menu, -128, true);
    dispatcher.addTargetedHandler(&first, -200, false);

    dispatcher.touchesBegan({{1, {50, 50}}});
    dispatcher.touchesEnded({{1, {50, 50}}});
    // "first" is asked but declines, then "menu" claims and swallows. No touch is left for the two
    // handlers at priority 0, so the standard handler is not called with an empty list either.
    EXPECT_EQ(g_log, (std::vector<std::string>{"first ignores", "menu claims", "menu ended at 50"}));
}

TEST_F(TouchTest, StandardHandlersGetEveryTouchOfAnEventThatNobodySwallowed) {
    BoxHandler box("box", Rect(0, 0, 10, 10));
    AllTouches all;
    dispatcher.addTargetedHandler(&box, 0, true);
    dispatcher.addStandardHandler(&all, 0);
    // Touch 1 is swallowed by the box; touches 2 and 3 fall outside it, so the standard handler
    // sees two of the three, both at the start and at the end.
    dispatcher.touchesBegan({{1, {5, 5}}, {2, {50, 50}}, {3, {60, 60}}});
    dispatcher.touchesEnded({{1, {5, 5}}, {2, {50, 50}}, {3, {60, 60}}});
    EXPECT_EQ(g_log, (std::vector<std::string>{"box claims", "box ignores", "box ignores", "all began 2",
                                               "box ended at 5", "all ended 2"}));
    EXPECT_EQ(dispatcher.getActiveTouchCount(), 0u);
}

TEST_F(TouchTest, AHandlerDestroyedWhileItFollowsATouchIsNeverCalledAgain) {
    Director::getInstance();  // handlers unregister through the director's dispatcher
    auto* box = new BoxHandler("box", Rect(0, 0, 10, 10));
    TouchDispatcher* live = Director::getInstance()->getTouchDispatcher();
    live->addTargetedHandler(box, 0, false);
    live->touchesBegan({{1, {5, 5}}});
    // Deleted between the start and the end of its touch, while the dispatcher is still following
    // the claim.
    delete box;
    live->touchesEnded({{1, {5, 5}}});
    EXPECT_EQ(g_log, std::vector<std::string>{"box claims"});
    EXPECT_FALSE(live->hasHandler(box));
}

}  // namespace
