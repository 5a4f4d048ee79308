#pragma once
// The map checker for content authors: builds a station's tile graph from its floor maps as the
// game does, and reports in plain words what would go wrong in play (`ekimae check-map`).
//
// It builds in the tile graph singleton and deletes it afterwards, so it runs before or between
// station scenes, never during one.

#include <string>
#include <vector>

class SimTile;
class SimTileData;
class TMXObject;

struct MapFinding {
    enum Kind {
        FILE_REFUSED,            // the map file cannot be found or loaded
        NO_FLAG_LAYER,           // a floor map without a "flag" layer
        FLOOR_SIZE_DIFFERS,      // a floor whose size differs from floor 0's
        STATION_TOO_LARGE,       // more cells than a tile graph holds
        SLOPE_LANDING_OUTSIDE,   // a slope whose landing lies outside the station
        GROUP_OVERFULL,          // more than 10 targets in a group: the last replace the tenth
        TARGET_NOT_COUNTED,      // a tenth target, beyond the nine a group's size counts
        GROUP_NUMBERING,         // target groups not numbered 0, 1, 2, ... without gaps
        UNREACHABLE,             // a platform spot or exit that an exit cannot reach
        DEAD_END_LINK,           // a walkable link into a tile that cannot reach where it leads
        RAIL_WITHOUT_START,      // rails of a group without a start tile
        RAIL_WITHOUT_STOP,       // a track that meets no stop tile
        RAIL_WITHOUT_END,        // a track that meets no end tile
        TRACK_NUMBERING,         // track ids not numbered 0 .. n - 1, or one id twice
        TRACK_WITHOUT_PLATFORM,  // a track without platform spots
        STOP_TOO_CLOSE,          // fewer than four rail tiles before a stop tile
        NO_EXIT,                 // no target group off the rails
        NO_PLATFORM,             // no target group on a track
    };

    Kind kind;
    std::string file;  // the floor's map file, "" when the finding concerns the whole station
    int floor = -1;    // the cell concerned, -1 when none
    int column = -1;
    int row = -1;
    std::string message;  // plain words
};

struct MapCheckResult {
    std::vector<MapFinding> findings;
    int floorCount = 0;

    bool isClean() const { return findings.empty(); }
    bool has(MapFinding::Kind kind) const;
};

// One floor to check: its map (null when it did not load) and the name it was loaded by.
struct MapFloor {
    std::string file;
    const TMXObject* map = nullptr;
};

// A link from a tile that can reach a target into a neighbour that cannot. Passengers take such a
// neighbour (depth 0) before any other and are stuck there.
struct DeadEndLink {
    const SimTile* from;
    const SimTile* into;
    int targetIndex;
};
// Every such link of a built tile graph, the first target it fails for, in storage order.
std::vector<DeadEndLink> findDeadEndLinks(const SimTileData& world);

// Checks the floors of a station given as map files in floor order (bare names are looked up in
// the asset folders, paths are read as they are).
MapCheckResult checkMapFiles(const std::vector<std::string>& files);
// Checks loaded floors.
MapCheckResult checkMaps(const std::vector<MapFloor>& floors);
// The map files of a stage by the stage table, floor 0 first; empty for an unknown stage id.
std::vector<std::string> getStageMapFiles(int stageId);
