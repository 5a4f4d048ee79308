/*
 * Sends small logging objects through ObjectManager's update pass and checks the order of events
 * in it. The probes and their states write frames, entries into "walk" and deletions to one shared
 * log, which each test compares as a whole with the expected sequence. The fixture registers both
 * states before a probe is added, because adding one enters "init" at once. Within a pass all
 * objects update first, then requested state changes are carried out, then removals.
 */
#include "world/ObjectManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/StationTest.h"
#include "world/BaseObject.h"
#include "world/SimState.h"
#include "world/SimStateManager.h"

namespace {

std::vector<std::string> g_log;

// A passenger stand-in: it logs its frames and the state it is in.
class ProbeObject : public BaseObject {
public:
    explicit ProbeObject(std::string name) : name_(std::move(name)) {}
    ~ProbeObject() override { g_log.push_back("deleted " + name_); }
    void onUpdate(float dt) override {
        // Logged before the base class's update, so the line names the state the object had when
        // its frame began.
        g_log.push_back("update " + name_ + " in " + getStateName());
        BaseObject::onUpdate(dt);
    }
    std::string next;  // a state to request in the next frame
    bool leave = false;

private:
    std::string name_;
};

// "init" sends each probe to the state it wants; "walk" lets it leave when it wishes.
class InitState : public SimState_Nothing {
public:
    void onMain(BaseObject* object) override {
        auto* probe = static_cast<ProbeObject*>(object);
        if (!probe->next.empty()) probe->changeStateRequest(probe->next);
    }
};
class WalkState : public SimState_Nothing {
public:
    void onInit(BaseObject*) override { g_log.push_back("enter walk"); }
    // This rewrites the flag in each frame of the state, so a removeRequest set from outside on a
    // walking probe would be lost; set leave instead.
    void onMain(BaseObject* object) override { object->removeRequest = static_cast<ProbeObject*>(object)->leave; }
};

class ObjectManagerTest : public StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        // The log is global and outlives a test, so lines from an earlier one would spoil the
        // comparison.
        g_log.clear();
        SimStateManager::getInstance()->addState("init", new InitState());
        SimStateManager::getInstance()->addState("walk", new WalkState());
    }
    ProbeObject* add(const std::string& name) {
        auto* probe = new ProbeObject(name);
        // The manager now owns the probe and deletes it on removal or with itself; a test must
        // not.
        ObjectManager::getInstance()->addObject(probe);
        return probe;
    }
};

TEST_F(ObjectManagerTest, EveryoneRunsFirstThenStateChangesInListOrderThenRemovals) {
    ProbeObject* a = add("a");
    ProbeObject* b = add("b");
    ProbeObject* c = add("c");
    EXPECT_EQ(a->getStateName(), "init");  // entered at once when added
    a->next = "walk";
    c->next = "walk";
    ObjectManager::getInstance()->onUpdate(1.0f / 60);
    EXPECT_EQ(g_log, (std::vector<std::string>{"update a in init", "update b in init", "update c in init", "enter walk",
                                               "enter walk"}));
    EXPECT_EQ(a->getStateName(), "walk");

    // Two leave in one frame: both go, the rest keep their order.
    g_log.clear();
    a->leave = true;
    c->leave = true;
    b->next = "walk";
    ObjectManager::getInstance()->onUpdate(1.0f / 60);
    // c is deleted before a, the reverse of list order, while b still changes state in the same
    // pass.
    EXPECT_EQ(g_log, (std::vector<std::string>{"update a in walk", "update b in init", "update c in walk", "enter walk",
                                               "deleted c", "deleted a"}));
    ASSERT_EQ(ObjectManager::getInstance()->getPassengerCount(), 1);
    EXPECT_EQ(ObjectManager::getInstance()->getPassenger(0), b);
}

TEST_F(ObjectManagerTest, RequestsMadeBeforeThePassAreCarriedOutInIt) {
    // As a collision or a boarding train asks, between two passes.
    add("a");
    ProbeObject* b = add("b");
    ProbeObject* c = add("c");
    b->changeStateRequest("walk");
    // c is in "init", whose onMain leaves removeRequest alone, so the request lasts until the
    // removals.
    c->removeRequest = true;
    ObjectManager::getInstance()->onUpdate(1.0f / 60);
    EXPECT_EQ(g_log, (std::vector<std::string>{"update a in init", "update b in init", "update c in init", "enter walk",
                                               "deleted c"}));
    EXPECT_EQ(b->getStateName(), "walk");
    EXPECT_EQ(ObjectManager::getInstance()->getPassengerCount(), 2);
}

TEST_F(ObjectManagerTest, AnUnknownStateLeavesTheObjectWithoutOneAndTheManagerDeletesWhatItOwns) {
    ProbeObject* a = add("a");
    a->next = "nowhere";
    ObjectManager::getInstance()->onUpdate(1.0f / 60);
    // Read the object before deleteInstance() below frees it.
    EXPECT_EQ(a->getState(), nullptr);
    g_log.clear();
    ObjectManager::deleteInstance();
    EXPECT_EQ(g_log, std::vector<std::string>{"deleted a"});
}

}  // namespace
