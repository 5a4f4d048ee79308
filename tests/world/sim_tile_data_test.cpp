/*
 * Builds small tile worlds from text plans and checks the graph made from them: flags and
 * parameters, links between neighbours, slopes, target numbering, depths toward targets and the
 * weights between target groups. Most tests build a plan first and then read single tiles; lists
 * and weights that are derived from the finished graph are asked for by a further call.
 * Coordinates run column, floor, row, the same order as a tile's x, y and z. The world is one
 * shared instance, deleted after each test.
 */
#include <gtest/gtest.h>

#include "support/EngineTest.h"
#include "support/FloorPlan.h"
#include "world/SimTileData.h"
#include "world/TargetIndex.h"

namespace {

class TileGraphTest : public EngineTest {
protected:
    void TearDown() override {
        SimTileData::deleteInstance();
        EngineTest::TearDown();
    }
    SimTileData& world() { return *SimTileData::getInstance(); }
    SimTile* tile(int column, int floor, int row) { return world().getTile(column, floor, row); }
    // Depths toward a target along row 0 of floor 0.
    std::vector<float> rowDepths(int targetIndex, int columns) {
        std::vector<float> depths;
        for (int c = 0; c < columns; ++c) depths.push_back(tile(c, 0, 0)->getDepth(targetIndex));
        return depths;
    }
};

TEST_F(TileGraphTest, EveryCellGetsATileFromItsCode) {
    ASSERT_TRUE(world().createWorld({4, 2, 2}));
    // Each group takes four codes. 65 + 4 * 10 + 3 = 108 is read back as group 10, direction 3,
    // but 9 + 4 * 5 + 2 = 31 as group 5, direction 4: for a rail stop the remainder is not the
    // direction itself.
    const PlanLegend legend = {{'k', 65 + 4 * 10 + 3}, {'r', 9 + 4 * 5 + 2}, {'x', 125}};
    for (int f = 0; f < 2; ++f) {
        ASSERT_TRUE(world().createTiles(TMXObject::createWithMap(planMap({"#k=.", "r<x#"}, legend)), "flag", f));
    }
    EXPECT_EQ(tile(3, 1, 1)->getPosition(), Vector3(3, 1, 1));
    EXPECT_EQ(tile(3, 1, 1)->getGroundBox().centerZ, 1.0f);
    EXPECT_EQ(tile(0, 0, 0)->getFlag(), TILE_FLAG_WALK | TILE_FLAG_FLOOR);

    const SimTile* target = tile(1, 0, 0);
    EXPECT_EQ(target->getFlag(), TILE_FLAG_WALK | TILE_FLAG_FLOOR | TILE_FLAG_TARGET);
    EXPECT_EQ(target->getParam(TILE_PARAM_GROUP).getInt(), 10);
    EXPECT_EQ(target->getParam(TILE_PARAM_DIR).getInt(), 3);

    const SimTile* stop = tile(0, 0, 1);
    EXPECT_EQ(stop->getFlag(), TILE_FLAG_RAIL | TILE_FLAG_RAIL_STOP);
    EXPECT_EQ(stop->getParam(TILE_PARAM_GROUP).getInt(), 5);
    EXPECT_EQ(stop->getParam(TILE_PARAM_DIR).getInt(), 4);

    EXPECT_EQ(tile(1, 0, 1)->getParam(TILE_PARAM_DIR).getInt(), 3);
    EXPECT_EQ(tile(1, 0, 1)->getParam(TILE_PARAM_GROUP).getInt(), -1);
    // Codes without records make plain tiles.
    for (const SimTile* plain : {tile(3, 0, 0), tile(2, 1, 1)}) {
        EXPECT_EQ(plain->getFlag(), 0);
        EXPECT_EQ(plain->getParam(TILE_PARAM_GROUP).getInt(), -1);
    }
    EXPECT_EQ(tile(4, 0, 0), nullptr);
    EXPECT_EQ(tile(0, 2, 0), nullptr);
    EXPECT_EQ(tile(0, 0, -1), nullptr);
    EXPECT_FALSE(world().createTiles(nullptr, "flag", 0));
    // The map fits the world's 4 by 2 cells, so it is floor 2 that is refused: the world has only
    // floors 0 and 1.
    EXPECT_FALSE(world().createTiles(TMXObject::createWithMap(planMap({"####", "####"})), "flag", 2));
}

TEST_F(TileGraphTest, APointsTileIsTheSameWhicheverTileItIsExpectedOn) {
    ASSERT_TRUE(world().createWorld({4, 2, 3}));
    for (int f = 0; f < 2; ++f) {
        ASSERT_TRUE(world().createTiles(TMXObject::createWithMap(planMap({"....", "....", "...."})), "flag", f));
    }
    // The second argument is only a hint, so a null, a wrong tile or one on another floor must not
    // change the answer.
    SimTile* const expected[] = {nullptr, tile(0, 0, 0), tile(1, 0, 2), tile(2, 1, 1), tile(3, 1, 0)};
    // Across every cell and its edges, and past the world's sides (where truncation rounds
    // toward zero).
    for (float x = -1.75f; x < 5.0f; x += 0.25f)
    for (float y = -0.75f; y < 2.5f; y += 0.25f)
    for (float z = -1.75f; z < 4.0f; z += 0.25f) {
        // Steps of 0.25 are exact in a float, so the loops do not drift and land exactly on cell
        // edges. They make 27 * 13 * 23 = 8073 points.
        const Vector3 p(x, y, z);
        for (SimTile* likely : expected) {
            // An assertion that ends the test, so one fault does not print thousands of lines.
            ASSERT_EQ(world().getTileAt(p, likely), world().getTileAt(p)) << x << " " << y << " " << z;
        }
    }
}

TEST_F(TileGraphTest, WorldSizesThatCannotBeBuilt) {
    EXPECT_TRUE(world().createWorld({0, 0, 0}));
    // An empty world is allowed, but it has no floor 0 to fill.
    EXPECT_FALSE(world().createTiles(TMXObject::createWithMap(planMap({"#"})), "flag", 0));
    // A negative size, a fractional one and one of 4096 * 8 * 4096 = 134217728 tiles. Each must
    // log a single line and leave no tiles behind.
    for (const Vector3& size : {Vector3(-1, 1, 1), Vector3(2.5f, 1, 1), Vector3(4096, 8, 4096)}) {
        logLines.clear();
        EXPECT_FALSE(world().createWorld(size));
        EXPECT_EQ(logLines.size(), 1u);
        EXPECT_EQ(world().getTileCount(), 0u);
    }
}

TEST_F(TileGraphTest, WalkableTilesLinkWalkableNeighbours) {
    buildPlan(world(), {{
                           "###",
                           "#.#",
                           "==#",
                       }});
    // Link 0 leads to the row before, 1 to the next column, 2 to the next row and 3 to the column
    // before.
    const SimTile* corner = tile(0, 0, 0);
    EXPECT_EQ(corner->getLink(0), nullptr);
    EXPECT_EQ(corner->getLink(1), tile(1, 0, 0));
    EXPECT_EQ(corner->getLink(2), tile(0, 0, 1));
    EXPECT_EQ(corner->getLink(3), nullptr);
    EXPECT_EQ(tile(1, 0, 0)->getLink(2), nullptr);  // the hole is not walkable
    EXPECT_EQ(tile(0, 0, 1)->getLink(2), nullptr);  // nor is the rail
    for (int d = 0; d < 4; ++d) EXPECT_EQ(tile(1, 0, 1)->getLink(d), nullptr) << d;

    // Rails link every neighbour in the world, whatever it is.
    const SimTile* rail = tile(0, 0, 2);
    // This link goes one way: the rail reaches the walkable tile, which has no link back to the
    // rail.
    EXPECT_EQ(rail->getLink(0), tile(0, 0, 1));
    EXPECT_EQ(rail->getLink(1), tile(1, 0, 2));
    EXPECT_EQ(rail->getLink(2), nullptr);
    // Even the hole is linked from a rail.
    EXPECT_EQ(tile(1, 0, 2)->getLink(0), tile(1, 0, 1));
    EXPECT_EQ(tile(1, 0, 2)->getLink(1), tile(2, 0, 2));
}

TEST_F(TileGraphTest, SlopeLinksTwoCellsAheadOnTheFloorAbove) {
    ASSERT_TRUE(buildPlan(world(), {{
                                        ".#...",
                                        "#>##.",
                                    },
                                    {
                                        ".....",
                                        "..###",
                                    }}));
    // The slope at column 1 points along direction 1, so its landing is at column 1 + 2 = 3, one
    // floor up.
    SimTile* foot = tile(1, 0, 1);
    SimTile* landing = tile(3, 1, 1);
    EXPECT_EQ(foot->getLink(1), landing);
    // Direction 3 leads down the slope and takes the place of the link to the walkable tile at
    // column 2 of the upper floor.
    EXPECT_EQ(landing->getLink(3), foot);
    EXPECT_EQ(landing->getLink(1), tile(4, 1, 1));
    EXPECT_TRUE(landing->hasFlag(TILE_FLAG_SLOPE_TOP));
    EXPECT_EQ(landing->getParam(TILE_PARAM_DIR).getInt(), 1);
    for (const SimTile* end : {foot, landing}) {
        // Both ends hold both pointers, so either end leads to the other without a search.
        EXPECT_EQ(end->getParam(TILE_PARAM_SLOPE_BOTTOM).getPointer<SimTile>(), foot);
        EXPECT_EQ(end->getParam(TILE_PARAM_SLOPE_TOP).getPointer<SimTile>(), landing);
        EXPECT_EQ(end->getParam(TILE_PARAM_SLOPE_TOP).getType(), Var::TYPE_POINTER);
    }
    // The foot is entered from behind and beside, never from the cell ahead of it.
    EXPECT_EQ(foot->getLink(3), tile(0, 0, 1));
    EXPECT_EQ(foot->getLink(0), tile(1, 0, 0));
    EXPECT_EQ(tile(0, 0, 1)->getLink(1), foot);
    EXPECT_EQ(tile(1, 0, 0)->getLink(2), foot);
    EXPECT_EQ(tile(2, 0, 1)->getLink(3), nullptr);
    // The cell beside the landing on the upper floor walks onto it, not back from it.
    EXPECT_EQ(tile(2, 1, 1)->getLink(1), landing);

    // Slopes are numbered in storage order, after the map's groups.
    EXPECT_EQ(foot->getParam(TILE_PARAM_GROUP).getInt(), 0);
    EXPECT_EQ(landing->getParam(TILE_PARAM_GROUP).getInt(), 1);
}

TEST_F(TileGraphTest, SlopeLandingOutsideTheWorldStopsTheBuild) {
    // A slope on the top floor, and one whose landing lies beyond the last column.
    EXPECT_FALSE(buildPlan(world(), {{"..##>#", "^....."}, {"......", "......"}}));
    // Both bad slopes are reported, in row order: the build does not give up at the first.
    ASSERT_EQ(world().getErrors().size(), 2u);
    for (const TileGraphError& error : world().getErrors()) EXPECT_EQ(error.kind, TileGraphError::SLOPE_LANDING_OUTSIDE);
    // The landing would be at column 4 + 2 = 6, and the last column is 5.
    EXPECT_EQ(world().getErrors()[0].cell, Vector3(4, 0, 0));
    EXPECT_EQ(world().getErrors()[1].cell, Vector3(0, 0, 1));
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_NE(logLines[0].find("floor 0 at column 4, row 0"), std::string::npos) << logLines[0];
    EXPECT_NE(logLines[1].find("floor 0 at column 0, row 1"), std::string::npos) << logLines[1];

    logLines.clear();
    // Here the slope stands on floor 1 of two, so its landing would need a floor 2.
    EXPECT_FALSE(buildPlan(world(), {{"..", ".."}, {"v.", ".."}}));
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("floor 1 at column 0, row 0"), std::string::npos) << logLines[0];
}

TEST_F(TileGraphTest, CorridorDepths) {
    buildPlan(world(), {{"a####", ".....", "##a##"}});
    const std::vector<float> plain = rowDepths(getTargetIndexBit(0, 0), 5);
    // The target counts 1 and each step adds 1. The holes in row 1 keep the second target, in row
    // 2, apart from this corridor.
    EXPECT_EQ(plain, (std::vector<float>{1, 2, 3, 4, 5}));

    buildPlan(world(), {{"a#b##.##"}});
    const std::vector<float> past = rowDepths(getTargetIndexBit(0, 0), 8);
    // Stepping onto another target costs 1.01 instead of 1, so b reads 2 + 1.01 = 3.01 and the
    // tiles behind it keep the extra 0.01. The hole at column 5 cuts off the rest.
    EXPECT_EQ(past, (std::vector<float>{1, 2, 3.01f, 4.01f, 5.01f, 0, 0, 0}));
    // Other target indices, and tiles that are not walkable, read 0.
    EXPECT_EQ(tile(3, 0, 0)->getDepth(getTargetIndexBit(0, 1)), 0.0f);
    EXPECT_EQ(tile(5, 0, 0)->getDepth(getTargetIndexBit(1, 0)), 0.0f);
    EXPECT_EQ(tile(1, 0, 0)->getDepth(getTargetIndexBit(1, 0)), 2.0f);
}

TEST_F(TileGraphTest, TargetsAreIndexedInScanOrder) {
    buildPlan(world(), {{"aa#b", "#c##", "#c#c"}, {"a...", "....", "...."}});
    EXPECT_EQ(world().getTargetGroupNum(), 3);
    const struct {
        int group, size;
        // Tiles are scanned row by row, so group 2 starts at column 1 of row 1 and not at the
        // target further right in row 2.
        Vector3 first;
    } groups[] = {{0, 3, {0, 0, 0}}, {1, 1, {3, 0, 0}}, {2, 3, {1, 0, 1}}};
    for (const auto& g : groups) {
        EXPECT_EQ(world().getTargetTileSize(g.group), g.size);
        ASSERT_NE(world().getTargetTile(g.group, 0), nullptr);
        EXPECT_EQ(world().getTargetTile(g.group, 0)->getPosition(), g.first);
        EXPECT_EQ(world().getTargetTile(g.group, g.size), nullptr);
    }
    EXPECT_EQ(world().getTargetTile(0, 2), tile(0, 1, 0));  // floor 1 comes after floor 0
    EXPECT_EQ(world().getTargetTile(2, 2), tile(3, 0, 2));
    EXPECT_EQ(tile(3, 0, 2)->getParam(TILE_PARAM_INDEX).getInt(), 2);
    // The group is in the upper four bits and the index in the lower four: 2 * 16 + 2 = 0x22.
    EXPECT_EQ(tile(3, 0, 2)->getTargetIndex(), 0x22);
    EXPECT_EQ(world().getTargetTile(0x22), tile(3, 0, 2));
    EXPECT_EQ(world().getTargetTile(0xF0), nullptr);
    EXPECT_EQ(world().getTargetTile(-1, 0), nullptr);
    EXPECT_EQ(world().getTargetTileSize(14), 0);
    EXPECT_EQ(world().getTargetTileSize(99), 0);
}

TEST_F(TileGraphTest, AGroupOfMoreThanTenTargetsReplacesItsLastEntry) {
    buildPlan(world(), {{"aaaaaaaaaaaa"}});
    EXPECT_EQ(world().getTargetTileSize(0), 9);
    // Indices end at 9. Columns 10 and 11 each take that entry over in turn, so it ends as column
    // 11, and each of the two logs an error.
    EXPECT_EQ(world().getTargetTile(0, 9), tile(11, 0, 0));
    for (int c = 9; c < 12; ++c) EXPECT_EQ(tile(c, 0, 0)->getParam(TILE_PARAM_INDEX).getInt(), 9) << c;
    ASSERT_EQ(world().getErrors().size(), 2u);
    EXPECT_EQ(world().getErrors()[0].kind, TileGraphError::GROUP_OVERFULL);
    EXPECT_EQ(world().getErrors()[0].cell, Vector3(10, 0, 0));
    EXPECT_EQ(world().getErrors()[1].group, 0);
    EXPECT_EQ(logLines.size(), 2u);
    // Every tile holding index 9 is a target of it.
    for (int c = 9; c < 12; ++c) EXPECT_EQ(tile(c, 0, 0)->getDepth(9), 1.0f) << c;
    // Column 8 is itself a target, so the step from column 9 costs 1.01: 1 + 1.01 = 2.01.
    EXPECT_EQ(tile(8, 0, 0)->getDepth(9), 2.01f);
}

TEST_F(TileGraphTest, ExitsAndPlatforms) {
    buildPlan(world(), {{"a#b#c"}});
    // The platform bit is added to the flags the tile already has. The lists are sorted by these
    // flags, so updateExits() has to run after the change.
    world().getTargetTile(1, 0)->getParam(TILE_PARAM_FLAG).setInt(tile(2, 0, 0)->getFlag() | TILE_FLAG_PLATFORM);
    world().updateExits();
    world().updateExits();  // building the lists again does not repeat them
    ASSERT_EQ(world().getExitList().getCount(), 2);
    EXPECT_EQ(world().getExitList().get(0), tile(0, 0, 0));
    EXPECT_EQ(world().getExitList().get(1), tile(4, 0, 0));
    ASSERT_EQ(world().getPlatformList().getCount(), 1);
    EXPECT_EQ(world().getPlatformList().get(0), tile(2, 0, 0));
}

TEST_F(TileGraphTest, ExitWeightsFavourNearerGroups) {
    // a, b, c on one corridor (depths a->b 3.01, a->c 7.02, b->c 5.01); d cannot be reached.
    buildPlan(world(), {{"a#b###c.d"}});
    world().createExit2ExitLot();
    // Rows are the group left, columns the group headed for. A weight is the farthest depth minus
    // this group's depth, as a percentage of the sum of the depths, with the fraction dropped:
    // 4.01 * 100 / 10.03 = 39.98 gives 39. The farthest group therefore gets 0, and d, with no
    // depth at all, does not enter the sums.
    const int expected[4][4] = {
        {0, 39, 0, 0},  // (7.02 - 3.01) * 100 / 10.03
        {24, 0, 0, 0},  // (5.01 - 3.01) * 100 / 8.02
        {0, 16, 0, 0},  // (7.02 - 5.01) * 100 / 12.03
        {0, 0, 0, 0},   // reaches nothing
    };
    for (int from = 0; from < 4; ++from) {
        for (int to = 0; to < 4; ++to) EXPECT_EQ(world().getExit2ExitLot(from, to), expected[from][to]) << from << to;
    }
    EXPECT_EQ(world().getExit2ExitLot(-1, 0), 0);
    EXPECT_EQ(world().getExit2ExitLot(0, 200), 0);
}

TEST_F(TileGraphTest, ExitWeightsOfGroupsWithTheirMiddleTargets) {
    // Group 0 has three targets (middle at column 2), group 1 two (middle at column 9).
    buildPlan(world(), {{"aaa#####bb"}});
    EXPECT_EQ(world().getTargetTile(1, 1), tile(9, 0, 0));
    world().createExit2ExitLot();
    // With two groups the only other group is the farthest: it weighs nothing.
    EXPECT_EQ(world().getExit2ExitLot(0, 1), 0);
    EXPECT_EQ(world().getExit2ExitLot(1, 0), 0);

    buildPlan(world(), {{"a##", "..#", "c##"}});  // group 1 is missing from the numbering
    world().createExit2ExitLot();
    // This counts the groups that have targets. It is not the highest number plus one, which would
    // be 3 here, as c is group 2.
    EXPECT_EQ(world().getTargetGroupNum(), 2);
    EXPECT_EQ(world().getExit2ExitLot(0, 1), 0);
    EXPECT_EQ(world().getExit2ExitLot(1, 0), 0);
}

TEST_F(TileGraphTest, DeleteDataRemovesEverything) {
    buildPlan(world(), {{"a#b"}});
    // The event and exit lists are filled first, so that their counts of 0 below come from
    // deleteData().
    world().addEventTile(tile(1, 0, 0));
    world().updateExits();
    world().deleteData();
    // This cell lay inside the old world, so null shows that the tiles are gone.
    EXPECT_EQ(world().getTile(0, 0, 0), nullptr);
    EXPECT_EQ(world().getTileCount(), 0u);
    EXPECT_EQ(world().getTargetTile(0, 0), nullptr);
    EXPECT_EQ(world().getTargetGroupNum(), 0);
    EXPECT_EQ(world().getEventList().getCount(), 0);
    EXPECT_EQ(world().getExitList().getCount(), 0);
}

}  // namespace
