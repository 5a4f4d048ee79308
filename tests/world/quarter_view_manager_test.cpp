/*
 * Checks the conversions between map cells, screen points and map anchors for a quarter view. The
 * fixture sets a map of 20 by 10 cells with tiles of 64 by 32 pixels, on which the expected
 * numbers rest. The manager is a single shared instance, so it is deleted after each test to keep
 * sizes and scale from reaching the next one.
 */
#include <gtest/gtest.h>

#include "support/NearVector.h"
#include "world/QuarterViewManager.h"

namespace {

class QuarterViewManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        view = QuarterViewManager::getInstance();
        ASSERT_NE(view, nullptr);
        view->setMapDataSize({20, 10});
        view->setTilePixelSize({64, 32});
    }
    void TearDown() override { QuarterViewManager::deleteInstance(); }

    Vector3 calc(const Vector3& p) const {
        Vector3 out;
        view->calc(out, p);
        return out;
    }

    QuarterViewManager* view = nullptr;
};

TEST_F(QuarterViewManagerTest, FreshManager) {
    EXPECT_FLOAT_EQ(view->getScale(), 1.0f);
    QuarterViewManager::deleteInstance();
    // The old pointer died with the instance, so it must be fetched again; the new manager has
    // none of SetUp's sizes.
    view = QuarterViewManager::getInstance();
    EXPECT_EQ(view->getMapDataSize(), VECTOR2_ZERO);
    EXPECT_EQ(view->getGroundUnit(), 0.0f);
}

TEST_F(QuarterViewManagerTest, GroundUnitOfA64PixelTile) {
    // 64 is the diagonal of a square cell, so its side is 64 / sqrt(2) = 45.2548.
    EXPECT_FLOAT_EQ(view->getGroundUnit(), 45.254833f);
}

TEST_F(QuarterViewManagerTest, OneCellStepOnScreen) {
    const Vector3 origin = calc({0, 0, 0});
    EXPECT_TRUE(nearVector(origin, {20 * 32, 10 * 32, 673.5f}, 0.01f));
    EXPECT_TRUE(nearVector(calc({1, 0, 0}) - origin, {32, -16.0089f, 55.42f}, 0.001f));
    EXPECT_TRUE(nearVector(calc({0, 0, 1}) - origin, {-32, -16.0089f, 55.42f}, 0.001f));
    // Columns move right and rows left, so x is (3 - 5) * 32 = -64, while y and z add up 3 + 5 = 8
    // steps.
    EXPECT_TRUE(nearVector(calc({3, 0, 5}) - origin, {-64, 8 * -16.0089f, 8 * 55.42f}, 0.01f));
}

TEST_F(QuarterViewManagerTest, HeightIsIgnored) {
    EXPECT_EQ(calc({3, 2, 5}), calc({3, 0, 5}));
}

TEST_F(QuarterViewManagerTest, ScreenToCell) {
    struct Case {
        Vector2 screen, cell;
    };
    const Case cases[] = {
        {{20 * 32, 10 * 16}, {9, 4}},
        {{20 * 32 + 32, 10 * 16 - 16}, {10, 4}},  // half a tile right and down: one column on
        {{20 * 32 - 32, 10 * 16 - 16}, {9, 5}},
    };
    for (const Case& c : cases) {
        Vector2 out;
        // This is no round trip with calc(), which puts cell {9, 4} at x = 640 + 5 * 32 = 800, not
        // 640.
        view->calcRev(out, c.screen);
        EXPECT_TRUE(nearVector(out, c.cell, 1e-4f)) << c.screen.x << ", " << c.screen.y;
    }
}

TEST_F(QuarterViewManagerTest, DragToGroundVector) {
    // Starts away from zero to show that a zero drag is written to out.
    Vector2 out{5, 5};
    view->calcDataVector(out, {0, 0});
    EXPECT_EQ(out, VECTOR2_ZERO);

    // A drag of one unit along the screen's x axis goes against the camera's side direction.
    view->setScale(2);
    view->calcDataVector(out, {2 * 64 / 1.4f, 0});
    EXPECT_TRUE(nearVector(out, {-0.70710677f, 0.70710677f}, 1e-5f));
}

TEST_F(QuarterViewManagerTest, MapAnchor) {
    struct Case {
        Vector2 size, cell, anchor;
    };
    const Case cases[] = {
        {{20, 10}, {0, 0}, {0.5f, 1}},   {{7, 33}, {0, 0}, {0.5f, 1}},   {{16, 16}, {8, 8}, {0.5f, 0.5f}},
        {{16, 16}, {16, 16}, {0.5f, 0}}, {{16, 16}, {16, 0}, {1, 0.5f}}, {{16, 16}, {0, 16}, {0, 0.5f}},
    };
    for (const Case& c : cases) {
        view->setMapDataSize(c.size);
        Vector2 out;
        // On the 16 by 16 map, {16, 0} gives x = 0.5 + 16 / 32 = 1 and y = 1 - 16 / 32 = 0.5.
        view->calcMapAnchor(out, c.cell);
        EXPECT_TRUE(nearVector(out, c.anchor, 1e-6f)) << c.cell.x << ", " << c.cell.y;
    }
}

}  // namespace
