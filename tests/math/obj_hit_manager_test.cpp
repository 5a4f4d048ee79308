/*
 * Drives the hit manager with small objects whose shapes follow their positions, and checks which
 * pairs are reported. A Walker moves by changing its position and raising the moved flag, and its
 * callback collects the partners it touches. A call to onMain() files moved shapes in the quadtree
 * again, tests the pairs that share cells and whose attributes match, and reports to both owners.
 * The manager is a singleton, so the fixture builds it up and deletes it around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "math/ObjHitManager.h"

namespace {

// A stand-in for a passenger: a position and the shape that follows it.
struct Walker {
    Vector3 position;
    ObjHit hit;
    std::vector<Walker*> contacts;

    // The shape keeps pointers to this object and its position, so a Walker must stay at one
    // address. The fixture therefore holds walkers by unique_ptr, and references from add()
    // survive growth of the vector.
    Walker(const Vector3& at, int attribute) : position(at) {
        hit.setObjHitDt(*getObjHitDt("chara_hit"));
        hit.position = &position;
        hit.owner = this;
        hit.callback = &Walker::onHit;
        // Comes after setObjHitDt so that the caller's attribute stands, whatever the description
        // holds (1 for chara_hit).
        hit.attribute = attribute;
    }

    void moveTo(const Vector3& at) {
        position = at;
        // Without this flag updateShapeData() skips the shape, and it would stay at the old place.
        hit.moved = true;
    }

    static void onHit(void* owner, ObjHit* mine, ObjHit* other) {
        auto* self = static_cast<Walker*>(owner);
        EXPECT_EQ(mine, &self->hit);
        self->contacts.push_back(static_cast<Walker*>(other->owner));
    }
};

class ObjHitManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        manager = ObjHitManager::getInstance();
        ASSERT_NE(manager, nullptr);
        // Attribute 3 is the default of add(), so plain walkers can touch each other. A test that
        // needs another combination has to switch it on.
        manager->setHitAttr(3, 3, true);
        manager->setEnable(true);
    }
    void TearDown() override {
        walkers.clear();  // shapes leave their chains before the manager goes
        ObjHitManager::deleteInstance();
    }

    Walker& add(const Vector3& at, int attribute = 3) {
        walkers.push_back(std::make_unique<Walker>(at, attribute));
        manager->addObjHit(&walkers.back()->hit);
        return *walkers.back();
    }

    ObjHitManager* manager = nullptr;
    std::vector<std::unique_ptr<Walker>> walkers;
};

TEST(ObjHitDtTest, OnePassengerDescription) {
    const ObjHitDt* dt = getObjHitDt("chara_hit");
    ASSERT_NE(dt, nullptr);
    EXPECT_EQ(dt->name, "chara_hit");
    EXPECT_EQ(dt->kind, SHAPE_KIND_CYLINDER);
    EXPECT_EQ(dt->attribute, 1);
    EXPECT_EQ(dt->offset, VECTOR3_ZERO);
    EXPECT_FLOAT_EQ(dt->radius, 0.05f);
    EXPECT_EQ(getObjHitDt("wall_hit"), nullptr);
}

TEST(ObjHitTest, ShapeFollowsTheOwnerOnlyWhenMoved) {
    Vector3 position{2, 1, 3};
    ObjHit hit;
    EXPECT_EQ(hit.shape.kind, SHAPE_KIND_NONE);
    hit.setObjHitDt(*getObjHitDt("chara_hit"));
    EXPECT_TRUE(hit.moved);
    hit.updateShapeData();  // no position yet: nothing to compute
    EXPECT_TRUE(hit.moved);

    hit.position = &position;
    hit.updateShapeData();
    EXPECT_FALSE(hit.moved);
    EXPECT_EQ(hit.shape.kind, SHAPE_KIND_CYLINDER);
    EXPECT_EQ(hit.shape.sphere.centre, position);
    // The box reaches one radius out from the centre on all three axes, y included: 2 - 0.05 =
    // 1.95 and 2 + 0.05 = 2.05.
    EXPECT_EQ(hit.box.min, Vector3(1.95f, 0.95f, 2.95f));
    EXPECT_EQ(hit.box.max, Vector3(2.05f, 1.05f, 3.05f));

    // The position changes without the moved flag, so the shape keeps its old centre.
    position = {5, 1, 5};
    hit.updateShapeData();
    EXPECT_EQ(hit.shape.sphere.centre, Vector3(2, 1, 3));
}

TEST_F(ObjHitManagerTest, AccessorSetsUpTheStationSpace) {
    const CLiner4TreeManager& tree = manager->getTree();
    EXPECT_EQ(tree.getLevel(), 6);
    // Levels 0 to 6 of a quadtree add up to 1 + 4 + 16 + 64 + 256 + 1024 + 4096 = 5461 cells.
    EXPECT_EQ(tree.getCellCount(), 5461);
    // The finest level has 64 cells a side, so the space is 64 * 2.3125 = 148 units wide.
    EXPECT_FLOAT_EQ(tree.getUnitWidth(), 2.3125f);
    EXPECT_FALSE(ObjHitManager::getInstance()->isHitAttr(4, 4));
}

TEST_F(ObjHitManagerTest, TouchingShapesReportToBothOwners) {
    Walker& a = add({10, 1, 10});
    // The gap of 0.0625 is below the two radii together, 0.1, and is exact in binary, which keeps
    // the distance check below precise.
    Walker& b = add({10.0625f, 1, 10});
    Walker& far = add({20, 1, 20});
    EXPECT_TRUE(manager->onMain());
    EXPECT_EQ(a.contacts, std::vector<Walker*>{&b});
    EXPECT_EQ(b.contacts, std::vector<Walker*>{&a});
    EXPECT_TRUE(far.contacts.empty());
    EXPECT_EQ(a.hit.hitCount, 1);
    EXPECT_TRUE(a.hit.result.hit);
    EXPECT_FLOAT_EQ(a.hit.result.distance, 0.0625f);
    EXPECT_EQ(far.hit.hitCount, 0);
}

TEST_F(ObjHitManagerTest, NothingRunsUntilEnabled) {
    manager->setEnable(false);
    Walker& a = add({10, 1, 10});
    add({10.05f, 1, 10});
    manager->onMain();
    EXPECT_TRUE(a.contacts.empty());
    // A disabled pass does not even update the shapes, so the flag stays up for the first enabled
    // one.
    EXPECT_TRUE(a.hit.moved);
}

TEST_F(ObjHitManagerTest, AttributeMatrixFiltersPairs) {
    manager->setHitAttr(4, 5, true);
    // Setting 4 against 5 also sets 5 against 4, so the order within a pair does not matter.
    EXPECT_TRUE(manager->isHitAttr(5, 4));
    EXPECT_FALSE(manager->isHitAttr(4, 4));
    // Attributes off the ends of the matrix are answered with false.
    EXPECT_FALSE(manager->isHitAttr(-1, 3));
    EXPECT_FALSE(manager->isHitAttr(3, 11));

    Walker& floor1 = add({10, 1, 10}, 3);
    Walker& floor2 = add({10.05f, 1, 10}, 4);  // boxes overlap, attributes do not match
    Walker& other = add({30, 3, 30}, 4);
    Walker& partner = add({30.05f, 3, 30}, 5);
    manager->onMain();
    EXPECT_TRUE(floor1.contacts.empty());
    EXPECT_TRUE(floor2.contacts.empty());
    EXPECT_EQ(floor2.hit.hitCount, 0);
    EXPECT_EQ(other.contacts, std::vector<Walker*>{&partner});
}

TEST_F(ObjHitManagerTest, MovedShapesAreRegisteredAgain) {
    Walker& a = add({10, 1, 10});
    Walker& b = add({12, 1, 12});
    manager->onMain();
    EXPECT_TRUE(a.contacts.empty());

    // Across the centre lines into another branch of the tree, next to b's new place.
    b.moveTo({64, 1, 64});
    // The walkers end up about 0.051 apart, inside the reach of 0.1.
    a.moveTo({64.05f, 1, 63.99f});
    manager->onMain();
    EXPECT_EQ(a.contacts, std::vector<Walker*>{&b});
    // The box of b spans 63.95 to 64.05 and so straddles the centre lines at 64. No smaller cell
    // can hold it, which leaves the root, cell 0.
    EXPECT_EQ(b.hit.treeLink.getCellIndex(), 0);

    a.moveTo({70, 1, 70});
    manager->onMain();
    // contacts adds up over passes and keeps the earlier entry, while hitCount and result describe
    // the latest pass only.
    EXPECT_EQ(a.contacts.size(), 1u);
    EXPECT_EQ(a.hit.hitCount, 0);
    EXPECT_FALSE(a.hit.result.hit);
}

TEST_F(ObjHitManagerTest, ShapesOutsideTheSpaceTakePartInNoPair) {
    // The space is 148 wide around 64 and so ends at 138, which leaves both boxes outside although
    // they overlap each other.
    Walker& a = add({139, 1, 10});
    Walker& b = add({139.05f, 1, 10});
    manager->onMain();
    EXPECT_TRUE(a.contacts.empty());
    // A cell index of -1 means that the shape is in no cell.
    EXPECT_EQ(a.hit.treeLink.getCellIndex(), -1);

    a.moveTo({137, 1, 10});
    b.moveTo({137.05f, 1, 10});
    manager->onMain();
    EXPECT_EQ(a.contacts, std::vector<Walker*>{&b});
}

TEST_F(ObjHitManagerTest, RemovedAndDeletedShapesDropOut) {
    Walker& a = add({10, 1, 10});
    Walker& b = add({10.05f, 1, 10});
    // Close enough to touch a, so it would be reported if its destructor left it in the chain.
    add({10.02f, 1, 10.02f});
    manager->removeObjHit(&b.hit);
    EXPECT_EQ(b.hit.treeLink.getCellIndex(), -1);
    walkers.pop_back();  // deleted while registered
    manager->onMain();
    EXPECT_TRUE(a.contacts.empty());
    EXPECT_TRUE(b.contacts.empty());
}

TEST_F(ObjHitManagerTest, ShapesThatStandStillSurviveANewSpace) {
    Walker& a = add({10, 1, 10});
    Walker& b = add({10.05f, 1, 10});
    manager->onMain();
    ASSERT_EQ(a.contacts.size(), 1u);
    ASSERT_FALSE(a.hit.moved);

    // The resize replaces the cells while neither shape is marked as moved. Both still have to be
    // filed again, or the second pass would find no pair.
    ASSERT_TRUE(manager->resizeBB(-20, -20, 148, 148));
    manager->onMain();
    EXPECT_EQ(a.contacts.size(), 2u);
    EXPECT_EQ(b.contacts.size(), 2u);
}

TEST_F(ObjHitManagerTest, CrowdBeyondThePairCapacityKeepsEveryPair) {
    // 300 shapes astride the centre lines all share the root cell: 44850 pairs, more than the
    // 32768 that the list holds, and every one of them touches.
    constexpr int kCrowd = 300;
    for (int i = 0; i < kCrowd; ++i) {
        // The largest step is 0.03, less than the radius, so every box still crosses 64 on both
        // axes. The outermost two are about 0.042 apart and touch as well.
        const float step = 0.0001f * static_cast<float>(i + 1);
        add({64.0f + step, 1, 64.0f - step});
    }
    manager->onMain();
    // The length counts two entries for each pair: 300 * 299 = 89700 = 2 * 44850.
    EXPECT_EQ(manager->getCollisionListLength(), kCrowd * (kCrowd - 1));
    for (const auto& w : walkers) {
        ASSERT_EQ(w->hit.hitCount, kCrowd - 1);
        ASSERT_EQ(w->contacts.size(), static_cast<size_t>(kCrowd - 1));
    }

    // The grown list is reused by the next pass.
    manager->onMain();
    EXPECT_EQ(walkers.front()->hit.hitCount, kCrowd - 1);
}

}  // namespace
