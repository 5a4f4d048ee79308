#pragma once
// The tile graph of a station: one tile per cell of every floor, linked to the neighbours that can
// be walked to and, over slopes, to the floor above; the targets (platform waiting spots and
// exits) by group; every walkable tile's distance toward every target; exits and platforms; the
// weights with which passengers choose an exit; and the tiles whose trouble countdown runs.
//
// A scene builds it once: createWorld, createTiles for every floor, createLink, replaceFlag,
// createDepth, then (game scene, after the rails are known) createExit2ExitLot and updateExits.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "math/AArray.h"
#include "math/Vector.h"
#include "world/DepthTable.h"
#include "world/SimTile.h"

class TMXObject;

// A fault of the map found while building, kept for the map checker (each is also logged).
struct TileGraphError {
    enum Kind {
        SLOPE_LANDING_OUTSIDE,  // a slope whose landing lies outside the world
        GROUP_OVERFULL,         // a target group with more than 10 targets
    };
    Kind kind;
    Vector3 cell;    // (column, floor, row) of the slope foot or of the extra target
    int group = -1;  // the target group
};

class SimTileData : public Singleton<SimTileData> {
public:
    static constexpr int TARGET_GROUP_MAX = 15;
    static constexpr int TARGET_TILE_MAX = 15;
    // getTargetTileSize counts the first nine entries of a group.
    static constexpr int TARGET_COUNTED = 9;
    // The cells a world may have; larger sizes are refused rather than filling the memory.
    static constexpr std::size_t WORLD_CELLS_MAX = std::size_t(1) << 19;

    SimTileData();
    ~SimTileData();
    bool init() { return true; }

    // Stores the world size (columns, floors, rows) and makes room for its tiles. False (with a log
    // line) for a size that is negative, not whole, or above WORLD_CELLS_MAX cells.
    bool createWorld(const Vector3& size);
    // Creates the tiles of one floor from a layer's cell codes. False when the floor is outside
    // the world or there is no map.
    bool createTiles(const TMXObject* map, const std::string& layerName, int floor);
    // Links every tile to its neighbours. False when a slope's landing lies outside the world: the
    // station cannot be built (each such slope gets a log line naming floor and cell).
    bool createLink();
    // Numbers the slope tiles (and any rail without a group).
    void replaceFlag();
    // Fills the target table and computes every depth.
    void createDepth();
    // Lists the first target of every group as a platform (when on a rail) or an exit.
    void updateExits();
    // Computes the exit weights between the groups.
    void createExit2ExitLot();

    const Vector3& getWorldSize() const { return worldSize_; }
    // The tile at (column, floor, row), or null outside the world or before it was created.
    // Inline: walkers look up the tiles around them every frame.
    SimTile* getTile(int column, int floor, int row) const {
        SimTile* const* slot = slotOf(column, floor, row);
        return slot ? *slot : nullptr;
    }
    // The tile under a point, each coordinate rounded by +0.5 and truncation, or null. `likely`,
    // a tile the caller expects there, is told without the grid: nearly every time a walker asks
    // for the tile it stands on, and a load from the grid is one more it would have to wait for.
    SimTile* getTileAt(const Vector3& p, SimTile* likely = nullptr) const {
        const int column = static_cast<int>(p.x + 0.5f);
        const int floor = static_cast<int>(p.y + 0.5f);
        const int row = static_cast<int>(p.z + 0.5f);
        if (likely && likely->isAt(column, floor, row)) return likely;
        return getTile(column, floor, row);
    }
    // All tiles in storage order (column + columns * (row + rows * floor)); entries may be null.
    SimTile* const* getTiles() const { return tiles_.get(); }
    std::size_t getTileCount() const { return tileCount_; }
    // A tile's place in storage order, from its position.
    std::size_t getTileIndex(const SimTile* tile) const;

    SimTile* getTargetTile(int group, int index) const;
    // By target index.
    SimTile* getTargetTile(int targetIndex) const;
    // The number of leading entries of the group, counting entries 0..8 only.
    int getTargetTileSize(int group) const;
    int getTargetGroupNum() const { return targetGroupNum_; }

    // The weight for a passenger who came by group `from` to leave by group `to`; 0 outside.
    int getExit2ExitLot(int from, int to) const;
    AArray<SimTile*>& getExitList() { return exitList_; }
    AArray<SimTile*>& getPlatformList() { return platformList_; }

    // The tiles whose trouble countdown runs.
    AArray<SimTile*>& getEventList() { return eventList_; }
    void addEventTile(SimTile* tile);
    // Keeps the order of the others; a tile not in the list changes nothing.
    void removeEventTile(SimTile* tile);
    // Advances the countdown of every event tile, the last first (a tile may leave the list).
    void onUpdate(float dt);

    // Map faults found by the last build.
    const std::vector<TileGraphError>& getErrors() const { return errors_; }
    // Bytes held by the tiles, the depths and the tables.
    std::size_t getMemoryBytes() const;

    // Deletes every tile and empties the lists.
    void deleteData();

private:
    SimTile* const* slotOf(int column, int floor, int row) const {
        if (!tiles_ || column < 0 || column >= columns_ || floor < 0 || floor >= floors_ || row < 0 || row >= rows_) {
            return nullptr;
        }
        return &tiles_[std::size_t(column) +
                       std::size_t(columns_) * (std::size_t(row) + std::size_t(rows_) * std::size_t(floor))];
    }

    void linkTile(SimTile* tile, int column, int floor, int row);
    bool linkSlope(SimTile* foot, int column, int floor, int row);
    void addTarget(SimTile* tile, std::vector<DepthTable::Source>& sources);

    Vector3 worldSize_;
    int columns_ = 0;
    int floors_ = 0;
    int rows_ = 0;
    std::size_t tileCount_ = 0;
    std::unique_ptr<SimTile*[]> tiles_;
    // The tiles of each floor live in one block.
    std::vector<std::unique_ptr<SimTile[]>> floorTiles_;
    int targetGroupNum_ = 0;
    SimTile* targetTiles_[TARGET_GROUP_MAX][TARGET_TILE_MAX] = {};
    DepthTable depths_;
    AArray<SimTile*> eventList_;
    AArray<SimTile*> exitList_;
    AArray<SimTile*> platformList_;
    int exit2ExitLot_[TARGET_GROUP_MAX][TARGET_GROUP_MAX] = {};
    std::vector<TileGraphError> errors_;
};
