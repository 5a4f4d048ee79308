#pragma once
// The two compiled-in tables behind the station maps' data layers.
//
// Flag table: what a "flag" layer code means to the tile graph, as records (code, parameter slot,
// value). Only group 0 of the rail codes (9..12) and target codes (65..68) is stored; the other
// groups fold onto it and get their group number added back by `getValue`.
// Object table: which pictures a "ground" layer code puts on its cell.

#include <cstdint>
#include <string>

#include "math/Vector.h"

namespace TMXData {

struct FlagRecord {
    std::int32_t id;  // 0 marks the terminator
    std::int32_t slot;
    std::int32_t value;
};

// The records in storage order, ending with the terminator.
extern const FlagRecord s_db_tiled_flag_layer[];

class Flag {
public:
    // The number of records of the (folded) code.
    static int getNum(int id);
    // The slot of the n-th record of the code, or -1 when it has none.
    static int getKey(int id, int n);
    // The value of the n-th record, with the code's group added to group records; -1 for none.
    static int getValue(int id, int n);
};

struct ObjectRecord {
    std::int32_t id;  // 0 marks the terminator
    std::int32_t width;
    std::int32_t height;
    Vector2 anchor[2];
    std::string file[2];  // "" for no picture
};

inline constexpr int OBJECT_RECORD_NUM = 24;  // the terminator included

// The object table; empty until `Object::initTable` has run.
extern ObjectRecord s_db_tiled_object_layer[OBJECT_RECORD_NUM];

class Object {
public:
    // Writes the table. Every accessor runs it on first use, so no code can read the table unfilled;
    // start-up may call it earlier, and calling it again changes nothing.
    static void initTable();

    // The cell size of the code's object (0, 0 for a code without one).
    static Vector2 getSize(int id);
    // The file name of picture n (0 or 1), "" when absent.
    static const std::string& getFile(int id, int n);
    static Vector2 getAnchorPoint(int id, int n);
    // The crowd level 0..4 shown for a number of waiting passengers.
    static int getFloorIndex(int count);
    // The floor picture of a crowd or trouble level 0..4.
    static const char* getFloorFile(int level);
};

}  // namespace TMXData
