// The tile graph's depth search against the plain recursive flood, tile by tile and target by
// target, on maps of every shape the stations have.

#include <gtest/gtest.h>

#include <random>

#include "support/EngineTest.h"
#include "support/FloorPlan.h"
#include "world/RecursiveDepthFlood.h"
#include "world/SimTileData.h"

namespace {

class DepthFloodTest : public EngineTest {
protected:
    void TearDown() override {
        SimTileData::deleteInstance();
        EngineTest::TearDown();
    }
    SimTileData& world() { return *SimTileData::getInstance(); }

    // Builds the floors and compares every depth of every tile, and every depth a tile reads for
    // a linked neighbour, with the recursive flood's.
    ::testing::AssertionResult sameDepths(const std::vector<FloorPlan>& floors) {
        buildPlan(world(), floors);
        const std::vector<float> expected = RecursiveDepthFlood::run(world());
        auto want = [&](const SimTile* tile, int k) {
            return expected[world().getTileIndex(tile) * RecursiveDepthFlood::TARGET_INDEX_NUM + std::size_t(k)];
        };
        int mismatches = 0;
        std::string first;
        auto note = [&](const SimTile* tile, const std::string& what, int k, float got, float wanted) {
            if (mismatches++ > 0) return;
            const Vector3& p = tile->getPosition();
            first = what + " of tile (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
                    ") toward " + std::to_string(k) + ": " + std::to_string(got) + " instead of " + std::to_string(wanted);
        };
        for (std::size_t i = 0; i < world().getTileCount(); ++i) {
            const SimTile* tile = world().getTiles()[i];
            if (!tile) continue;
            for (int k = 0; k < RecursiveDepthFlood::TARGET_INDEX_NUM; ++k) {
                if (tile->getDepth(k) != want(tile, k)) note(tile, "depth", k, tile->getDepth(k), want(tile, k));
                for (int dir = 0; dir < SimTile::LINK_NUM; ++dir) {
                    const SimTile* link = tile->getLink(dir);
                    if (!link || tile->getLinkDepth(dir, k) == want(link, k)) continue;
                    note(tile, "link " + std::to_string(dir) + "'s depth", k, tile->getLinkDepth(dir, k), want(link, k));
                }
            }
        }
        if (mismatches == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << mismatches << " depths differ, first " << first;
    }
};

TEST_F(DepthFloodTest, Corridors) {
    EXPECT_TRUE(sameDepths({{"a#########"}}));
    EXPECT_TRUE(sameDepths({{"#####a####", "#........#", "#####b####"}}));
    EXPECT_TRUE(sameDepths({{"a#b#c#d", "#.#.#.#", "#######"}}));
}

TEST_F(DepthFloodTest, LoopsAndRooms) {
    EXPECT_TRUE(sameDepths({{
        "#######",
        "#.....#",
        "a..#..#",
        "#..#..b",
        "#######",
    }}));
    EXPECT_TRUE(sameDepths({{
        "########",
        "#a######",
        "########",
        "###c####",
        "########",
        "######b#",
    }}));
}

TEST_F(DepthFloodTest, TargetsInARow) {
    EXPECT_TRUE(sameDepths({{
        "##########",
        "#aaaaa####",
        "##########",
        "###bbbbb##",
        "##########",
    }}));
    // More than ten in one group: the last entries share index 9.
    EXPECT_TRUE(sameDepths({{"##aaaaaaaaaaaa##", "#..............#", "################"}}));
}

TEST_F(DepthFloodTest, Slopes) {
    // Up on one side, down on the other; the cell ahead of a foot cannot step onto it.
    EXPECT_TRUE(sameDepths({{
                                "a###>##",
                                "#.....#",
                                "##<####",
                            },
                            {
                                "....###",
                                "......#",
                                "b######",
                            }}));
    EXPECT_TRUE(sameDepths({{
                                "#a#",
                                "#v#",
                                "###",
                                "...",
                            },
                            {
                                "...",
                                "...",
                                ".#.",
                                "b##",
                            }}));
}

// A single corridor running 128 tiles along each of eight floors, joined by slopes at alternate
// ends: one path of a thousand tiles from a target at its start.
TEST_F(DepthFloodTest, LongPathOverEightFloors) {
    constexpr int kColumns = 128, kFloors = 8, kRows = 2 * kFloors;
    std::vector<FloorPlan> floors(kFloors, FloorPlan(kRows, std::string(kColumns, '.')));
    std::vector<Vector3> path;
    for (int f = 0; f < kFloors; ++f) {
        const int row = 2 * f;
        for (int i = 0; i < kColumns; ++i) {
            const int column = f % 2 == 0 ? i : kColumns - 1 - i;
            floors[std::size_t(f)][std::size_t(row)][std::size_t(column)] = '#';
            path.push_back(Vector3(float(column), float(f), float(row)));
        }
        if (f + 1 < kFloors) floors[std::size_t(f)][std::size_t(row)][std::size_t(path.back().x)] = 'v';
    }
    floors[0][0][0] = 'a';
    EXPECT_TRUE(sameDepths(floors));
    for (std::size_t step = 0; step < path.size(); ++step) {
        const SimTile* tile = world().getTile(int(path[step].x), int(path[step].y), int(path[step].z));
        ASSERT_EQ(tile->getDepth(0), float(step + 1)) << step;
    }
}

// Random stations: walls, floors, slopes and targets of a few groups scattered over three floors
// (a slope that lands outside only loses its link; both floods see the same graph).
TEST_F(DepthFloodTest, RandomStations) {
    std::mt19937 random(20240611);
    const std::string cells = "####......^>v<abc==";
    for (int round = 0; round < 40; ++round) {
        std::vector<FloorPlan> floors(3, FloorPlan(9, std::string(11, '.')));
        for (FloorPlan& floor : floors) {
            for (std::string& row : floor) {
                for (char& cell : row) cell = cells[random() % cells.size()];
            }
        }
        EXPECT_TRUE(sameDepths(floors)) << "round " << round;
    }
}

}  // namespace
