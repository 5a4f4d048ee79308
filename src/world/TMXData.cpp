/*
 * Answers what a map cell's code means by scanning two small tables, each ended by a record with
 * id 0. Flag lookups first fold a rail or target code onto its group 0 twin, then pick the n-th
 * matching record; getValue adds the group back from the unfolded code. Object lookups fill their
 * table on first use and fall back to the terminator for an unknown code, so they always have a
 * record to read.
 */
#include "world/TMXData.h"

#include <algorithm>

namespace TMXData {

// Slots: 0 attribute bits, 3 group, 4 direction.
const FlagRecord s_db_tiled_flag_layer[] = {
    {1, 0, 3},                                  // walkable floor
    {9, 0, 64},   {9, 3, 0},   {9, 4, 4},       // rail
    {10, 0, 192}, {10, 3, 0},  {10, 4, 4},      // rail start
    {11, 0, 320}, {11, 3, 0},  {11, 4, 4},      // rail stop position
    {12, 0, 576}, {12, 3, 0},  {12, 4, 4},      // rail end
    {65, 0, 19},  {65, 3, 0},  {65, 4, 0},      // target facing "upper"
    {66, 0, 19},  {66, 3, 0},  {66, 4, 1},      // target facing "right"
    {67, 0, 19},  {67, 3, 0},  {67, 4, 2},      // target facing "down"
    {68, 0, 19},  {68, 3, 0},  {68, 4, 3},      // target facing "left"
    {121, 0, 7},  {121, 4, 0}, {121, 3, -1},    // slope feet, numbered later
    {122, 0, 7},  {122, 4, 1}, {122, 3, -1},
    {123, 0, 7},  {123, 4, 2}, {123, 3, -1},
    {124, 0, 7},  {124, 4, 3}, {124, 3, -1},
    {0, 0, 0},
};

ObjectRecord s_db_tiled_object_layer[OBJECT_RECORD_NUM];

namespace {

constexpr int kTileParamGroup = 3;
// Both ranges hold 56 codes, four per group, which makes groups 0 to 13. The folding and the group
// arithmetic in getValue both rest on these bounds.
constexpr int kRailFirst = 9, kRailLast = 64;
constexpr int kTargetFirst = 65, kTargetLast = 120;

// Code 70 folds to 65 + 5 % 4 = 66, and rail code 14 to 9 + 5 % 4 = 10. Codes outside both ranges
// stay as they are.
int foldFlagId(int id) {
    if (id >= kRailFirst && id <= kRailLast) return kRailFirst + (id - kRailFirst) % 4;
    if (id >= kTargetFirst && id <= kTargetLast) return kTargetFirst + (id - kTargetFirst) % 4;
    return id;
}

// The n-th record of the folded code, or null.
const FlagRecord* findFlagRecord(int id, int n) {
    const int folded = foldFlagId(id);
    int seen = 0;
    for (const FlagRecord* record = s_db_tiled_flag_layer; record->id != 0; ++record) {
        // The count goes up only on a matching id, so n numbers the code's own records in storage
        // order, not table rows.
        if (record->id == folded && seen++ == n) return record;
    }
    return nullptr;
}

void setObject(ObjectRecord& record, int id, Vector2 anchor0, Vector2 anchor1, const char* file0,
               const char* file1) {
    record = ObjectRecord{id, id == 0 ? 0 : 1, id == 0 ? 0 : 1, {anchor0, anchor1}, {file0, file1}};
}

// The table must be filled first: while it is empty its first id is 0, and every code would look
// absent. An unlisted code such as 8 ends at the terminator, with size 0 and empty file names.
const ObjectRecord& findObject(int id) {
    Object::initTable();
    const ObjectRecord* record = s_db_tiled_object_layer;
    while (record->id != 0 && record->id != id) ++record;
    return *record;
}

const char* const kFloorFiles[] = {"base_upper.png", "base_upper0.png", "base_upper1.png", "base_upper2.png",
                                   "base_upper3.png"};

}  // namespace

// Probes n = 0, 1, 2 until no record is left: 3 for code 70, 1 for code 1, 0 for code 0.
int Flag::getNum(int id) {
    int count = 0;
    while (findFlagRecord(id, count)) ++count;
    return count;
}

int Flag::getKey(int id, int n) {
    const FlagRecord* record = findFlagRecord(id, n);
    return record ? record->slot : -1;
}

// For code 70, record 1 is the group record of 66, giving 0 + (70 - 65) / 4 = 1, while record 2
// gives the direction 1 unchanged. A result of -1 can also be a stored value, the group of a slope
// foot; getKey tells the two apart.
int Flag::getValue(int id, int n) {
    const FlagRecord* record = findFlagRecord(id, n);
    if (!record) return -1;
    if (record->slot != kTileParamGroup) return record->value;
    if (id >= kRailFirst && id <= kRailLast) return record->value + (id - kRailFirst) / 4;
    if (id >= kTargetFirst && id <= kTargetLast) return record->value + (id - kTargetFirst) / 4;
    return record->value;
}

// The static local runs the filling once, even when several threads arrive together. Ids have gaps
// (8 and 21 to 24), so a record's index is not its id minus one and lookups must search.
void Object::initTable() {
    static const bool filled = [] {
        const Vector2 base{0.5f, 1.02f}, lower{0.5f, 0.75f}, slopeLeft{0.25f, 0.23f}, slopeRight{0.75f, 0.23f};
        const Vector2 slopeTop{0.5f, 1.0f}, rail{0.5f, 1.5f}, centre{0.5f, 0.5f};
        ObjectRecord* t = s_db_tiled_object_layer;
        setObject(t[0], 1, base, lower, "base_upper.png", "");
        setObject(t[1], 2, base, lower, "base_upper.png", "base_lower.png");
        setObject(t[2], 3, base, lower, "base_upper_l.png", "");
        setObject(t[3], 4, base, lower, "base_upper_l.png", "base_lower.png");
        setObject(t[4], 5, base, lower, "base_upper_r.png", "");
        setObject(t[5], 6, base, lower, "base_upper_r.png", "base_lower.png");
        setObject(t[6], 7, base, lower, "base_upper_lu.png", "");
        setObject(t[7], 9, slopeLeft, lower, "slope_lower.png", "base_lower.png");
        setObject(t[8], 10, slopeRight, lower, "slope_lower.png", "base_lower.png");
        setObject(t[9], 11, slopeLeft, lower, "slope_lower.png", "base_lower.png");
        setObject(t[10], 12, slopeRight, lower, "slope_lower.png", "base_lower.png");
        for (int id = 13; id <= 16; ++id) {
            setObject(t[id - 2], id, slopeTop, lower, "slope_upper.png", "base_lower_half.png");
        }
        setObject(t[15], 17, rail, rail, "", "ground_rail_upper.png");
        setObject(t[16], 18, rail, rail, "", "ground_rail_right.png");
        setObject(t[17], 19, rail, rail, "", "ground_rail_upper.png");
        setObject(t[18], 20, rail, rail, "", "ground_rail_right.png");
        setObject(t[19], 25, lower, lower, "exit_upper_l.png", "base_lower.png");
        setObject(t[20], 26, lower, lower, "exit_upper_u.png", "base_lower.png");
        setObject(t[21], 27, lower, lower, "exit_upper_l.png", "base_lower.png");
        setObject(t[22], 28, lower, lower, "exit_upper_u.png", "base_lower.png");
        // The terminator takes the last of the OBJECT_RECORD_NUM places; a new code needs a larger
        // count and this record moved behind it.
        setObject(t[23], 0, centre, centre, "", "");
        return true;
    }();
    (void)filled;
}

Vector2 Object::getSize(int id) {
    const ObjectRecord& record = findObject(id);
    return {static_cast<float>(record.width), static_cast<float>(record.height)};
}

const std::string& Object::getFile(int id, int n) { return findObject(id).file[n == 0 ? 0 : 1]; }

Vector2 Object::getAnchorPoint(int id, int n) { return findObject(id).anchor[n == 0 ? 0 : 1]; }

// Each bound belongs to the next level: 2 gives 0, 3 gives 1, 7 gives 2, 13 gives 3, and 16 or
// more gives 4.
int Object::getFloorIndex(int count) {
    if (count < 3) return 0;
    if (count < 7) return 1;
    if (count < 13) return 2;
    if (count < 16) return 3;
    return 4;
}

// Clamping keeps a level outside 0 to 4 from reading beyond the five names.
const char* Object::getFloorFile(int level) { return kFloorFiles[std::clamp(level, 0, 4)]; }

}  // namespace TMXData
