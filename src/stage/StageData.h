#pragma once
// The compiled-in table of stations: maps, names, how many trains come, how big and how often
// rushes are, and the weights from which each track's train mark is drawn.

#include <cstdint>

namespace StageData {

struct Record {
    std::int32_t id;  // 0 marks the terminator
    std::int32_t floorCount;
    std::int32_t trainCount;  // 99999: practically endless
    std::int32_t rushCount;
    std::int32_t rushInterval;  // departures between two rushes
    std::int32_t hitRate;       // 0 to 100
    const char* mapFile;        // printf pattern taking the floor index
    std::int32_t rates[8];      // rates 4 to 7 weigh the four train marks
    std::int32_t groupSize;
    float passengerInterval;
    std::int32_t clearValues[4];
    const char* nameJapanese;
    const char* nameEnglish;
    std::int32_t startFloor;
};

// The records in table order, ending with the terminator.
extern const Record s_stage_data[];

class Param {
public:
    static const char* getMapFile(int id);
    static int getFloorNum(int id);
    static int getTrainNum(int id);
    static int getRushNum(int id);
    static int getRushInterval(int id);
    static int getHitRate(int id);
    static int getStartFloor(int id);
    static const char* getMapName(int id, bool english);
    // A train mark 0 to 3 drawn with the weights of rates 4 to 7.
    static int getTrainMarkRot(int id);

    // The record of that id; the terminator when the table has none.
    static const Record& find(int id);
};

}  // namespace StageData
