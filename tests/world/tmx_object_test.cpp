/*
 * Checks how a map file becomes cell codes and how the codes of its ground layer become a list of
 * pictures to place. The first two tests load map files from the fixture folder, good and bad; the
 * last builds a map in memory from a plan of characters. The placements are read from the map cell
 * by cell and take their files and anchors from the ground code.
 */
#include <gtest/gtest.h>

#include "support/EngineTest.h"
#include "support/FloorPlan.h"
#include "support/TMXFixtures.h"
#include "world/GroundPlacement.h"
#include "world/TMXObject.h"

namespace {

// Adds nothing to EngineTest, whose set-up and captured log lines the tests use.
class TMXObjectTest : public EngineTest {};

// Cells are addressed by layer, column and row, counted from 0, so (3, 2) is the last cell of this
// 4 × 3 map and column 4 is just outside.
TEST_F(TMXObjectTest, ReadsSizesAndCellCodes) {
    TMXObject* map = TMXObject::create(kTMXFixtures + "station_csv.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapSize(), Vector2(4, 3));
    EXPECT_EQ(map->getTileSize(), Vector2(64, 32));
    // The flag layer holds gids 10, 10, 74, 136, ...: codes are masked to 0..127, flips never count.
    EXPECT_EQ(map->getTiledIndex("flag", 0, 0), 10);
    EXPECT_EQ(map->getTiledIndex("flag", 2, 0), 74);
    // 136 is 128 + 8, so the mask leaves 8. Flip marks sit in the highest bits of a gid and drop
    // out in the same way.
    EXPECT_EQ(map->getTiledIndex("flag", 3, 0), 136 & 0x7F);
    EXPECT_EQ(map->getTiledIndex("ground", 1, 0), 2);  // drawn flipped
    EXPECT_EQ(map->getTiledIndex("ground", 3, 2), 2);
    EXPECT_TRUE(map->hasLayer("bg"));
    EXPECT_FALSE(map->hasLayer("sky"));  // an image layer
    // Outside the map or on a missing layer the cell is empty.
    EXPECT_EQ(map->getTiledIndex("flag", 4, 0), 0);
    EXPECT_EQ(map->getTiledIndex("flag", 0, -1), 0);
    EXPECT_EQ(map->getTiledIndex("nothing", 0, 0), 0);
}

TEST_F(TMXObjectTest, FilesThatDoNotLoadGiveNoneAndOneLogLine) {
    for (const std::string& name : {std::string("no_such_map.tmx"), kTMXFixtures + "bad/truncated.tmx"}) {
        // Emptied for each name, so the single line expected below comes from this load.
        logLines.clear();
        EXPECT_EQ(TMXObject::create(name), nullptr) << name;
        ASSERT_EQ(logLines.size(), 1u) << name;
        EXPECT_NE(logLines[0].find(name), std::string::npos) << logLines[0];
    }
    EXPECT_EQ(TMXObject::createWithMap(nullptr), nullptr);
}

// Placements come row by row, from left to right. Four of the nine cells are empty, which leaves
// 17, then 10, 14 and 9 from the second row, then 2.
TEST_F(TMXObjectTest, GroundPlacements) {
    // Codes: 0 and 8 place nothing, 17 only its lower (rail) picture; slope feet 10 and slope tops 14
    // are mirrored.
    const PlanLegend legend = {{'0', 0}, {'8', 8}, {'R', 17}, {'A', 10}, {'B', 14}, {'C', 9}, {'D', 2}};
    TMXObject* map = TMXObject::createWithMap(planMap({"08R", "ABC", "D00"}, legend, "ground"));
    const std::vector<GroundPlacement> placed = getGroundPlacements(*map);
    ASSERT_EQ(placed.size(), 5u);

    EXPECT_EQ(placed[0].code, 17);
    EXPECT_EQ(placed[0].column, 2);
    EXPECT_EQ(placed[0].row, 0);
    EXPECT_EQ(placed[0].file[0], "");
    EXPECT_EQ(placed[0].file[1], "ground_rail_upper.png");

    const struct {
        int code;
        bool mirror0, mirror1;
    } expected[] = {{10, true, false}, {14, true, true}, {9, false, false}, {2, false, false}};
    for (int i = 0; i < 4; ++i) {
        // Index 0 is the rail cell checked above, so the expected entries start at index 1.
        const GroundPlacement& p = placed[std::size_t(i + 1)];
        EXPECT_EQ(p.code, expected[i].code);
        EXPECT_EQ(p.mirror[0], expected[i].mirror0) << p.code;
        EXPECT_EQ(p.mirror[1], expected[i].mirror1) << p.code;
    }
    // Mirroring does not alter the anchor: code 10 is mirrored and keeps 0.75 and does not become
    // 0.25.
    EXPECT_EQ(placed[1].anchor[0], Vector2(0.75f, 0.23f));
    EXPECT_EQ(placed[1].file[0], "slope_lower.png");
    EXPECT_EQ(placed[4].column, 0);
    EXPECT_EQ(placed[4].row, 2);
}

}  // namespace
