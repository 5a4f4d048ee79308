/*
 * Pins down the two fixed tables behind the map codes: what a flag code means for a tile, and
 * which pictures, size and anchors a ground code has. A flag code owns a short list of records,
 * each a slot and its value, read by index. The tests check single examples first and then all 128
 * flag codes against a rule written out independently. Codes without an entry must give harmless
 * defaults.
 */
#include <gtest/gtest.h>

#include "world/SimTile.h"
#include "world/TMXData.h"

namespace {

using TMXData::Flag;
using TMXData::Object;

// The value a code gives a slot, or none (-2) when the code has no record of it.
int slotValue(int code, int slot) {
    for (int n = 0; n < Flag::getNum(code); ++n) {
        if (Flag::getKey(code, n) == slot) return Flag::getValue(code, n);
    }
    return -2;
}

// The records of a target code are attributes, group and direction, at index 0, 1 and 2. Code 70
// is 5 past 65, so its group is 5 / 4 = 1 and its direction 5 % 4 = 1. An index past the last
// record gives -1.
TEST(FlagTableTest, LookupExamples) {
    EXPECT_EQ(Flag::getValue(70, 1), 1);  // group of a target in group 1
    EXPECT_EQ(Flag::getValue(70, 2), 1);  // its direction
    EXPECT_EQ(Flag::getKey(70, 3), -1);
    EXPECT_EQ(Flag::getValue(70, 3), -1);
    EXPECT_EQ(Flag::getValue(123, 2), -1);  // a slope's group is numbered later, not adjusted
    EXPECT_EQ(Flag::getNum(8), 0);
    EXPECT_EQ(Flag::getNum(64), 3);  // folds to 12
    EXPECT_EQ(Flag::getNum(1), 1);
    EXPECT_EQ(Flag::getNum(0), 0);
}

// Every code of the flag layer against its meaning: attribute bits, group and direction.
TEST(FlagTableTest, EveryCellCode) {
    for (int code = 0; code < 128; ++code) {
        SCOPED_TRACE(code);
        int bits = 0, group = -2, dir = -2;
        // Codes that match no branch, such as 0, 2 to 8 and 125 to 127, keep these starting values
        // and must have no records.
        if (code == 1) {
            bits = TILE_FLAG_WALK | TILE_FLAG_FLOOR;
        } else if (code >= 9 && code <= 64) {
            const int kinds[] = {TILE_FLAG_RAIL, TILE_FLAG_RAIL | TILE_FLAG_RAIL_START,
                                 TILE_FLAG_RAIL | TILE_FLAG_RAIL_STOP, TILE_FLAG_RAIL | TILE_FLAG_RAIL_END};
            bits = kinds[(code - 9) % 4];
            // Four codes make one group, one for each kind of rail cell. Code 64 is 55 past 9:
            // kind 55 % 4 = 3, the same as code 12, in group 55 / 4 = 13.
            group = (code - 9) / 4;
            dir = 4;
        } else if (code >= 65 && code <= 120) {
            bits = TILE_FLAG_WALK | TILE_FLAG_FLOOR | TILE_FLAG_TARGET;
            group = (code - 65) / 4;
            dir = (code - 65) % 4;
        } else if (code >= 121 && code <= 124) {
            bits = TILE_FLAG_WALK | TILE_FLAG_FLOOR | TILE_FLAG_SLOPE;
            group = -1;
            dir = code - 121;
        }
        // No attribute bits means no record at all, which slotValue reports as -2. That differs
        // from -1, a value that slopes really store as their group.
        EXPECT_EQ(slotValue(code, TILE_PARAM_FLAG), bits == 0 ? -2 : bits);
        EXPECT_EQ(slotValue(code, TILE_PARAM_GROUP), group);
        EXPECT_EQ(slotValue(code, TILE_PARAM_DIR), dir);
    }
}

// An unknown id gives an empty file name, size 0 and a centred anchor. A known id may also lack
// one picture: 17 has no upper file but still has an anchor for it.
TEST(ObjectTableTest, Lookups) {
    EXPECT_EQ(Object::getFile(8, 0), "");  // not in the table
    EXPECT_EQ(Object::getSize(8), Vector2(0, 0));
    EXPECT_EQ(Object::getAnchorPoint(8, 1), Vector2(0.5f, 0.5f));

    EXPECT_EQ(Object::getSize(2), Vector2(1, 1));
    EXPECT_EQ(Object::getFile(2, 0), "base_upper.png");
    EXPECT_EQ(Object::getFile(2, 1), "base_lower.png");
    EXPECT_EQ(Object::getAnchorPoint(2, 0), Vector2(0.5f, 1.02f));
    EXPECT_EQ(Object::getAnchorPoint(10, 0), Vector2(0.75f, 0.23f));
    EXPECT_EQ(Object::getFile(16, 1), "base_lower_half.png");
    EXPECT_EQ(Object::getFile(17, 0), "");
    EXPECT_EQ(Object::getFile(17, 1), "ground_rail_upper.png");
    EXPECT_EQ(Object::getAnchorPoint(17, 0), Vector2(0.5f, 1.5f));
    EXPECT_EQ(Object::getFile(28, 0), "exit_upper_u.png");
    EXPECT_EQ(Object::getFile(21, 0), "");  // ids 21 to 24 are not in the table
}

// The cases sit on both sides of each step: the level rises at counts 3, 7, 13 and 16, and stays
// at 4 beyond that.
TEST(ObjectTableTest, FloorLevels) {
    const struct {
        int count, level;
    } cases[] = {{0, 0}, {2, 0}, {3, 1}, {6, 1}, {7, 2}, {12, 2}, {13, 3}, {15, 3}, {16, 4}, {32, 4}};
    for (const auto& c : cases) EXPECT_EQ(Object::getFloorIndex(c.count), c.level) << c.count;

    // Level 0 is the plain floor, so level n uses the picture numbered n - 1. STREQ compares the
    // text of C strings, where EXPECT_EQ would compare addresses.
    EXPECT_STREQ(Object::getFloorFile(0), "base_upper.png");
    EXPECT_STREQ(Object::getFloorFile(1), "base_upper0.png");
    EXPECT_STREQ(Object::getFloorFile(4), "base_upper3.png");
}

}  // namespace
