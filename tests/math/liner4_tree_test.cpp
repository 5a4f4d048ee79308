/*
 * Checks the linear quadtree that finds the pairs of objects worth an exact collision test. The
 * cells of all levels share one numbering, level n starting at (4^n - 1) / 3 and each level
 * ordered by Morton number. After init has made the cells, regist links a box into the smallest
 * cell that holds it whole, and calcAllCollisionList hands the listener a flat list with two
 * entries to a pair.
 */
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <utility>
#include <vector>

#include "math/Liner4Tree.h"
#include "math/ObjHit.h"

namespace {

using Pair = std::pair<const ObjHit*, const ObjHit*>;

// The order within a listed pair is not part of the check, so both orders are brought to one, by
// address, before a pair goes into a set.
Pair unordered(const ObjHit* x, const ObjHit* y) {
    return x < y ? Pair{x, y} : Pair{y, x};
}

// Keeps every batch of a listing, in order.
struct PairCollector final : CCollisionListener {
    void onCollisionList(std::span<ObjHit* const> list) override {
        // The span does not own its entries, so they are copied out before the call returns.
        entries.insert(entries.end(), list.begin(), list.end());
        ++batches;
    }

    std::vector<ObjHit*> entries;
    int batches = 0;
};

TEST(MortonTest, BitSpreadingAndInterleaving) {
    EXPECT_EQ(CLiner4TreeManager::bitSeparate32(0xFFFF), 0x55555555u);
    EXPECT_EQ(CLiner4TreeManager::bitSeparate32(0b1011), 0b1000101u);
    // x takes the even bits and y the odd ones: 3 spreads to 000101 = 5, 5 spreads to 010001 = 17,
    // and 5 + 2 * 17 = 39.
    EXPECT_EQ(CLiner4TreeManager::get2DMortonNumber(3, 5), 39u);
    EXPECT_EQ(CLiner4TreeManager::get2DMortonNumber(0, 1), 2u);
    EXPECT_EQ(CLiner4TreeManager::get2DMortonNumber(0xFFFF, 0xFFFF), 0xFFFFFFFFu);
}

class Liner4TreeTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(tree.init(6, -10, -10, 138, 138)); }

    CLiner4TreeManager tree;
};

TEST_F(Liner4TreeTest, LevelSixOverTheStationSpace) {
    // Levels 0 to 6 have (4^7 - 1) / 3 = 5461 cells; the finest level has 64 to a side, and 148 /
    // 64 = 2.3125.
    EXPECT_EQ(tree.getCellCount(), 5461);
    EXPECT_FLOAT_EQ(tree.getUnitWidth(), 2.3125f);
    EXPECT_FLOAT_EQ(tree.getUnitHeight(), 2.3125f);
    EXPECT_EQ(tree.getCell(5460)->getIndex(), 5460);
    EXPECT_EQ(tree.getCell(5461), nullptr);
}

TEST_F(Liner4TreeTest, LevelAboveEightFails) {
    CLiner4TreeManager fresh;
    EXPECT_FALSE(fresh.init(9, -10, -10, 138, 138));
    EXPECT_EQ(fresh.getCellCount(), 0);
    PairCollector none;
    // Without cells the listing is empty and the listener is not called at all.
    EXPECT_EQ(fresh.calcAllCollisionList(none), 0);
    EXPECT_EQ(none.batches, 0);
    // A failed re-initialisation keeps the cells there were.
    EXPECT_FALSE(tree.init(9, 0, 0, 1, 1));
    EXPECT_EQ(tree.getCellCount(), 5461);
    EXPECT_TRUE(fresh.init(8, -10, -10, 138, 138));
    EXPECT_EQ(fresh.getCellCount(), 87381);
}

TEST_F(Liner4TreeTest, PointElements) {
    EXPECT_EQ(tree.getPointElem(-10, -10), 0u);
    EXPECT_EQ(tree.getPointElem(-50, -50), 0u);  // before the space counts as its first cell
    EXPECT_EQ(tree.getPointElem(-7.6f, -10), 1u);
    EXPECT_EQ(tree.getPointElem(-10, -7.6f), 2u);
    EXPECT_EQ(tree.getPointElem(137.9f, 137.9f), 4095u);
}

TEST_F(Liner4TreeTest, BoxesGoToTheSmallestCellThatHoldsThem) {
    struct Case {
        float left, top, right, bottom;
        int cell;
    };
    // Cell 341 is the first of level 5 and the parent of the finest columns 0 and 1, which the
    // third box spans. A box across a centre line fits no cell but the root, however small it is.
    // The last box runs from 10 / 2.3125 = 4.3 to 11 / 2.3125 = 4.8 on both axes, so it stays in
    // column 4 and row 4.
    const Case cases[] = {
        {-10, -10, -9.9f, -9.9f, 1365},          // the first finest cell
        {137.8f, 137.8f, 137.9f, 137.9f, 5460},  // the last finest cell
        {-7.7f, -9, -7.6f, -8.9f, 341},          // across a finest boundary: level 5
        {63.9f, 10, 64.1f, 10.1f, 0},            // across the centre line x = 64
        {10, 63.9f, 10.1f, 64.1f, 0},            // across the centre line z = 64
        {0, 0, 1, 1, 1365 + 48},                 // finest cell (4, 4), Morton number 48
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tree.getMortonNumber(c.left, c.top, c.right, c.bottom), c.cell)
            << c.left << ", " << c.top << " - " << c.right << ", " << c.bottom;
    }
}

TEST_F(Liner4TreeTest, BoxesPastTheFarEdgesAreNotRegistered) {
    // Unchecked, these would alias into cells at the other side of the space.
    EXPECT_EQ(tree.getMortonNumber(137.9f, 0, 138.1f, 0.1f), -1);
    EXPECT_EQ(tree.getMortonNumber(0, 137.9f, 0.1f, 138.1f), -1);
    EXPECT_EQ(tree.getMortonNumber(600, 0, 600.1f, 0.1f), -1);

    CTreeList link;
    // A refused box leaves its link unattached, with -1 as the cell index.
    EXPECT_FALSE(tree.regist(200, 0, 200.1f, 0.1f, &link));
    EXPECT_EQ(link.getCellIndex(), -1);
    EXPECT_EQ(link.getNext(), nullptr);
}

class Liner4TreePairTest : public Liner4TreeTest {
  protected:
    void SetUp() override {
        // The base call makes the cells that regist links the boxes into, so it comes first.
        Liner4TreeTest::SetUp();
        ASSERT_TRUE(tree.regist(-9.9f, -9.9f, -9.8f, -9.8f, &a.treeLink));  // finest cell (0, 0) ...
        ASSERT_TRUE(tree.regist(-9, -9.5f, -8.9f, -9.4f, &b.treeLink));     // ... shared with b
        ASSERT_TRUE(tree.regist(-7, -9.9f, -6.9f, -9.8f, &f.treeLink));     // finest cell (1, 0)
        ASSERT_TRUE(tree.regist(-7.7f, -9, -7.6f, -8.9f, &e.treeLink));     // level 5, above both
        ASSERT_TRUE(tree.regist(63.9f, 0, 64.1f, 0.1f, &c.treeLink));       // the root
        ASSERT_TRUE(tree.regist(100, 100, 100.1f, 100.1f, &d.treeLink));    // elsewhere
    }

    ObjHit a, b, c, d, e, f;
};

TEST_F(Liner4TreePairTest, PairsOnlyAlongRootToLeafPaths) {
    EXPECT_EQ(a.treeLink.getCellIndex(), 1365);
    EXPECT_EQ(b.treeLink.getCellIndex(), 1365);
    EXPECT_EQ(f.treeLink.getCellIndex(), 1366);
    EXPECT_EQ(e.treeLink.getCellIndex(), 341);
    EXPECT_EQ(c.treeLink.getCellIndex(), 0);

    PairCollector collector;
    const int entries = tree.calcAllCollisionList(collector);
    ASSERT_EQ(static_cast<size_t>(entries), collector.entries.size());
    EXPECT_EQ(collector.batches, 1);
    std::set<Pair> pairs;
    for (size_t i = 0; i < collector.entries.size(); i += 2) {
        pairs.insert(unordered(collector.entries[i], collector.entries[i + 1]));
    }
    const auto pair = [](const ObjHit& x, const ObjHit& y) { return unordered(&x, &y); };
    // a and f lie in neighbouring finest cells and make no pair, since boxes held by separate
    // cells cannot overlap. c in the root pairs with the five others, e on level 5 with the three
    // boxes below it, and a with b: 5 + 3 + 1 = 9.
    const std::set<Pair> expected{pair(a, b), pair(a, e), pair(b, e), pair(f, e), pair(a, c),
                                  pair(b, c), pair(e, c), pair(f, c), pair(d, c)};
    EXPECT_EQ(pairs, expected);
    EXPECT_EQ(entries, 2 * 9);  // each pair listed once
}

TEST_F(Liner4TreePairTest, AFullListIsHandedOverAndListingGoesOn) {
    PairCollector whole;
    tree.calcAllCollisionList(whole);

    tree.CreateStack(4);  // two pairs at a time
    PairCollector batched;
    EXPECT_EQ(tree.calcAllCollisionList(batched), 18);
    // 18 entries at 4 a time make four full batches and a last one of 2.
    EXPECT_EQ(batched.batches, 5);
    EXPECT_EQ(batched.entries, whole.entries);
}

TEST_F(Liner4TreeTest, CellRemovalOnlyTouchesItsOwnLinks) {
    CTreeList a;
    ASSERT_TRUE(tree.regist(0, 0, 0.1f, 0.1f, &a));
    CCell* home = a.getCell();
    tree.getCell(0)->onRemove(&a);  // not registered there
    EXPECT_EQ(a.getCell(), home);
    home->onRemove(&a);
    EXPECT_EQ(a.getCellIndex(), -1);
    PairCollector collector;
    EXPECT_EQ(tree.calcAllCollisionList(collector), 0);
}

TEST_F(Liner4TreeTest, RebuildingTheCellsReleasesRegisteredLinks) {
    CTreeList a, b;
    ASSERT_TRUE(tree.regist(0, 0, 0.1f, 0.1f, &a));
    ASSERT_TRUE(tree.regist(0, 0, 0.1f, 0.1f, &b));
    // The links must let go here, or they would still refer to cells that the new set has
    // replaced.
    ASSERT_TRUE(tree.init(6, -20, -20, 148, 148));
    EXPECT_EQ(a.getCellIndex(), -1);
    EXPECT_EQ(a.getNext(), nullptr);
    EXPECT_EQ(b.getPrev(), nullptr);
    PairCollector collector;
    EXPECT_EQ(tree.calcAllCollisionList(collector), 0);
}

}  // namespace
