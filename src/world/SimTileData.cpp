/*
 * Builds and owns the station's tile graph and the tables derived from it. The steps depend on
 * each other: createWorld sizes the graph, createTiles fills each floor from the map, createLink
 * joins the cells, replaceFlag numbers slopes and rails, and createDepth indexes the targets and
 * builds the distances. updateExits and createExit2ExitLot then read those targets, the latter
 * also their depths. Tiles live in one block per floor, while the pointer table, target table and
 * lists only refer to them. Each frame, onUpdate advances just the tiles on the event list.
 */
#include "world/SimTileData.h"

#include <array>
#include <cmath>

#include "engine/base/Log.h"
#include "math/Direction.h"
#include "world/TMXData.h"
#include "world/TMXObject.h"
#include "world/TargetIndex.h"

namespace {

constexpr int kCellCodeNum = 128;
constexpr int kMaxRecordsPerCode = 4;

// The flag records of every cell code, looked up once per floor instead of once per cell.
struct CodeRecords {
    int count = 0;
    int slot[kMaxRecordsPerCode] = {};
    int value[kMaxRecordsPerCode] = {};
};

std::array<CodeRecords, kCellCodeNum> flagRecordsByCode() {
    std::array<CodeRecords, kCellCodeNum> table;
    for (int code = 0; code < kCellCodeNum; ++code) {
        CodeRecords& records = table[std::size_t(code)];
        // Records beyond the fourth are dropped, which keeps the fixed arrays within bounds.
        records.count = std::min(TMXData::Flag::getNum(code), kMaxRecordsPerCode);
        for (int n = 0; n < records.count; ++n) {
            records.slot[n] = TMXData::Flag::getKey(code, n);
            records.value[n] = TMXData::Flag::getValue(code, n);
        }
    }
    return table;
}

// Zero passes, while negative, fractional and NaN sizes fail; NaN fails because every comparison
// with it is false.
bool isWholeCount(float value) { return value >= 0.0f && std::floor(value) == value; }

}  // namespace

SimTileData::SimTileData() = default;

SimTileData::~SimTileData() { deleteData(); }

// The size is (columns, floors, rows). The old world is deleted before the check, so a refused
// size leaves an empty graph and not the previous one.
bool SimTileData::createWorld(const Vector3& size) {
    deleteData();
    if (!isWholeCount(size.x) || !isWholeCount(size.y) || !isWholeCount(size.z) ||
        double(size.x) * double(size.y) * double(size.z) > double(WORLD_CELLS_MAX)) {
        engine::log("Tile graph: a station of %g x %g cells on %g floors cannot be built (at most %zu cells)",
                    double(size.x), double(size.z), double(size.y), WORLD_CELLS_MAX);
        return false;
    }
    worldSize_ = size;
    columns_ = static_cast<int>(size.x);
    floors_ = static_cast<int>(size.y);
    rows_ = static_cast<int>(size.z);
    tileCount_ = std::size_t(columns_) * std::size_t(floors_) * std::size_t(rows_);
    // make_unique sets the pointers to null, so a floor whose tiles have not been created reads as
    // empty cells, which the later passes skip.
    tiles_ = std::make_unique<SimTile*[]>(tileCount_);
    floorTiles_.resize(std::size_t(floors_));
    return true;
}

bool SimTileData::createTiles(const TMXObject* map, const std::string& layerName, int floor) {
    if (!map || floor < 0 || floor >= floors_) return false;
    // Being static, the table is built on the first call and reused for later floors and worlds.
    static const std::array<CodeRecords, kCellCodeNum> records = flagRecordsByCode();
    const std::size_t floorCells = std::size_t(columns_) * std::size_t(rows_);
    // Assigning a new block destroys any tiles this floor had before, so links and lists must not
    // still point at them.
    floorTiles_[std::size_t(floor)] = std::make_unique<SimTile[]>(floorCells);
    SimTile* block = floorTiles_[std::size_t(floor)].get();
    SimTile** floorSlots = tiles_.get() + floorCells * std::size_t(floor);
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            const std::size_t cell = std::size_t(column) + std::size_t(columns_) * std::size_t(row);
            SimTile* tile = &block[cell];
            tile->setPosition(Vector3(float(column), float(floor), float(row)));
            floorSlots[cell] = tile;
            // The map's cell code indexes the table directly and therefore has to lie in 0..127.
            const CodeRecords& code = records[std::size_t(map->getTiledIndex(layerName, column, row))];
            for (int n = 0; n < code.count; ++n) tile->getParam(code.slot[n]).setInt(code.value[n]);
        }
    }
    return true;
}

// Derives the index from the tile's position, in the order createTiles stores them: column, then
// row, then floor. With 10 columns and 8 rows, column 3, row 2 on floor 1 gives 3 + 10 × (2 + 8 ×
// 1) = 103. Moving a tile of the graph with setPosition would break this.
std::size_t SimTileData::getTileIndex(const SimTile* tile) const {
    const Vector3& p = tile->getPosition();
    return std::size_t(p.x) + std::size_t(columns_) * (std::size_t(p.z) + std::size_t(rows_) * std::size_t(p.y));
}

bool SimTileData::createLink() {
    bool built = true;
    // Top floor first: a landing's own links exist before the slope below links back to it.
    for (int floor = floors_ - 1; floor >= 0; --floor) {
        for (int row = 0; row < rows_; ++row) {
            for (int column = 0; column < columns_; ++column) {
                SimTile* tile = getTile(column, floor, row);
                if (!tile) continue;
                if (tile->isWalkable() && tile->hasFlag(TILE_FLAG_SLOPE)) {
                    // linkSlope stands on the left of && so that it still runs after an earlier
                    // slope has failed; the other way round, the remaining slopes would stay
                    // unlinked.
                    built = linkSlope(tile, column, floor, row) && built;
                } else {
                    linkTile(tile, column, floor, row);
                }
            }
        }
    }
    return built;
}

// Links one tile that is not a walkable slope foot to its neighbours on the same floor. Links are
// one-way: each tile sets only its own, so a passage open in both directions comes from both tiles
// being visited.
void SimTileData::linkTile(SimTile* tile, int column, int floor, int row) {
    const bool rail = tile->hasFlag(TILE_FLAG_RAIL);
    if (!tile->isWalkable() && !rail) return;
    for (int d = 0; d < SimTile::LINK_NUM; ++d) {
        SimTile* next = getTile(column + State::getDirX(d), floor, row + State::getDirZ(d));
        if (!next) continue;
        if (!tile->isWalkable()) {
            tile->setLink(d, next);  // a rail's links follow the track, whatever lies beside it
            continue;
        }
        // A slope foot is entered from beside or behind it, never from the cell ahead of it.
        const bool footFacingBack =
            next->hasFlag(TILE_FLAG_SLOPE) && next->getParam(TILE_PARAM_DIR).getInt() == State::getRevDirIndex(d);
        if (next->isWalkable() && !footFacingBack) tile->setLink(d, next);
    }
}

bool SimTileData::linkSlope(SimTile* foot, int column, int floor, int row) {
    const int rise = foot->getParam(TILE_PARAM_DIR).getInt();
    for (int d = 0; d < SimTile::LINK_NUM; ++d) {
        // The rising direction is left out because that link belongs to the landing one floor up.
        // If there is no landing, it stays null.
        if (d == rise) continue;
        SimTile* next = getTile(column + State::getDirX(d), floor, row + State::getDirZ(d));
        if (next && next->isWalkable()) foot->setLink(d, next);
    }
    // The landing lies two cells ahead on the next floor: a foot at column 4, row 6 that rises
    // toward +column lands at column 6, row 6.
    const int landingColumn = column + 2 * State::getDirX(rise);
    const int landingRow = row + 2 * State::getDirZ(rise);
    SimTile* landing = getTile(landingColumn, floor + 1, landingRow);
    if (!landing) {
        engine::log("Tile graph: the slope on floor %d at column %d, row %d lands outside the station "
                    "(floor %d, column %d, row %d)",
                    floor, column, row, floor + 1, landingColumn, landingRow);
        errors_.push_back({TileGraphError::SLOPE_LANDING_OUTSIDE, foot->getPosition()});
        return false;
    }
    foot->setLink(rise, landing);
    // Replaces whatever link the landing already had in this direction. The upper floor was linked
    // first, so linkTile does not overwrite it later.
    landing->setLink(State::getRevDirIndex(rise), foot);
    landing->getParam(TILE_PARAM_DIR).setInt(rise);
    // The bit is added to the landing's existing flags, and replaceFlag later uses it to number
    // landings, so createLink has to run first.
    landing->getParam(TILE_PARAM_FLAG).setInt(landing->getFlag() | TILE_FLAG_SLOPE_TOP);
    for (SimTile* end : {foot, landing}) {
        end->getParam(TILE_PARAM_SLOPE_BOTTOM).setPointer(foot);
        end->getParam(TILE_PARAM_SLOPE_TOP).setPointer(landing);
    }
    return true;
}

// Gives running group numbers, in storage order, to slope and rail tiles whose group is still -1.
// Slopes and rails count separately, and a tile that is both takes a slope number. Groups already
// set are kept, so a second run changes nothing on tiles numbered before.
void SimTileData::replaceFlag() {
    int slopeNumber = 0;
    int railNumber = 0;
    for (std::size_t i = 0; i < tileCount_; ++i) {
        SimTile* tile = tiles_[i];
        if (!tile || tile->getParam(TILE_PARAM_GROUP).getInt() != -1) continue;
        if (tile->hasFlag(TILE_FLAG_SLOPE | TILE_FLAG_SLOPE_TOP)) {
            tile->getParam(TILE_PARAM_GROUP).setInt(slopeNumber++);
        } else if (tile->hasFlag(TILE_FLAG_RAIL)) {
            tile->getParam(TILE_PARAM_GROUP).setInt(railNumber++);
        }
    }
}

void SimTileData::createDepth() {
    // The table must be empty first, because addTarget finds a target's index by counting the
    // filled entries of its group.
    for (auto& group : targetTiles_) {
        for (SimTile*& entry : group) entry = nullptr;
    }
    targetGroupNum_ = 0;
    std::vector<DepthTable::Source> sources;
    for (std::size_t i = 0; i < tileCount_; ++i) {
        if (tiles_[i] && tiles_[i]->hasFlag(TILE_FLAG_TARGET)) addTarget(tiles_[i], sources);
    }
    depths_.build(*this, sources);
}

void SimTileData::addTarget(SimTile* tile, std::vector<DepthTable::Source>& sources) {
    const int group = tile->getParam(TILE_PARAM_GROUP).getInt();
    if (group < 0 || group >= TARGET_GROUP_MAX) return;  // no map code makes such a target
    // In a full group this is TARGET_COUNTED, the last entry, and not a new one. The tile that
    // held it loses its table entry but keeps its index parameter and its depth source, so both
    // tiles then stand for the same target index.
    const int index = getTargetTileSize(group);
    if (index == TARGET_COUNTED && targetTiles_[group][index]) {
        const Vector3& cell = tile->getPosition();
        engine::log("Tile graph: target group %d has more than %d targets; the one on floor %d at column %d, "
                    "row %d takes the place of the last",
                    group, TARGET_COUNTED + 1, int(cell.y), int(cell.x), int(cell.z));
        errors_.push_back({TileGraphError::GROUP_OVERFULL, cell, group});
    }
    targetTiles_[group][index] = tile;
    tile->getParam(TILE_PARAM_INDEX).setInt(index);
    // Counts groups that have a target, which is not the highest group number: groups 0, 1 and 3
    // give 3.
    if (index == 0) ++targetGroupNum_;
    sources.push_back({getTargetIndexBit(group, index), tile});
}

SimTile* SimTileData::getTargetTile(int group, int index) const {
    if (group < 0 || group >= TARGET_GROUP_MAX || index < 0 || index >= TARGET_TILE_MAX) return nullptr;
    return targetTiles_[group][index];
}

SimTile* SimTileData::getTargetTile(int targetIndex) const {
    return getTargetTile(getTargetGroup(targetIndex), getTargetIndexInGroup(targetIndex));
}

// Counts entries up to the first empty one, so the result also serves as the next free index. It
// never exceeds TARGET_COUNTED, even when the entry at that index is filled too.
int SimTileData::getTargetTileSize(int group) const {
    if (group < 0 || group >= TARGET_GROUP_MAX) return 0;
    int size = 0;
    while (size < TARGET_COUNTED && targetTiles_[group][size]) ++size;
    return size;
}

void SimTileData::updateExits() {
    exitList_.clear();
    platformList_.clear();
    for (int group = 0; group < targetGroupNum_ && group < TARGET_GROUP_MAX; ++group) {
        // The group's first target decides for the whole group, and it alone goes into the list.
        SimTile* first = targetTiles_[group][0];
        if (!first) continue;
        (first->hasFlag(TILE_FLAG_PLATFORM) ? platformList_ : exitList_).add(first);
    }
}

// Fills the weights from each group to every other out of the depths, so createDepth must have
// run. The weights are cleared first, and with fewer than two groups they all stay 0.
void SimTileData::createExit2ExitLot() {
    for (auto& row : exit2ExitLot_) {
        for (int& weight : row) weight = 0;
    }
    const int groups = std::min(targetGroupNum_, TARGET_GROUP_MAX);
    if (groups < 2) return;
    // The distance from the middle target of every group to the middle target of every other.
    float distance[TARGET_GROUP_MAX][TARGET_GROUP_MAX] = {};
    for (int from = 0; from < groups; ++from) {
        const int fromSize = getTargetTileSize(from);
        if (fromSize == 0) continue;  // a gap in the group numbers
        // With 5 targets the middle is index 2, and with 4 it is also 2.
        const SimTile* middle = targetTiles_[from][fromSize / 2];
        for (int to = 0; to < groups; ++to) {
            const int toSize = getTargetTileSize(to);
            // An unreachable group reads as depth 0, and the entry of a group to itself keeps its
            // initial 0, so the passes below treat both as absent.
            if (to != from && toSize > 0) distance[from][to] = middle->getDepth(getTargetIndexBit(to, toSize / 2));
        }
    }
    // Nearer groups weigh more, the farthest nothing. A group that cannot be reached (or does not
    // exist) weighs nothing and does not count toward the others.
    for (int from = 0; from < groups; ++from) {
        float sum = 0.0f;
        float farthest = 0.0f;
        for (int to = 0; to < groups; ++to) {
            sum += distance[from][to];
            farthest = std::max(farthest, distance[from][to]);
        }
        // With no reachable group the sum is 0 and would be a divisor below, so the row keeps its
        // zero weights.
        if (sum <= 0.0f) continue;
        for (int to = 0; to < groups; ++to) {
            if (distance[from][to] > 0.0f) {
                // Distances 10, 20 and 30 have the sum 60 and the farthest 30, giving 20 × 100 /
                // 60 = 33, then 16, then 0. The cast cuts off fractions and the weights need not
                // add up to 100. A single reachable group is its own farthest and gets 0.
                exit2ExitLot_[from][to] = static_cast<int>((farthest - distance[from][to]) * 100.0f / sum);
            }
        }
    }
}

int SimTileData::getExit2ExitLot(int from, int to) const {
    if (from < 0 || from >= TARGET_GROUP_MAX || to < 0 || to >= TARGET_GROUP_MAX) return 0;
    return exit2ExitLot_[from][to];
}

void SimTileData::addEventTile(SimTile* tile) {
    // A tile listed twice would be updated twice per frame and its countdown would run at double
    // speed.
    for (int i = 0; i < eventList_.getCount(); ++i) {
        if (eventList_.get(i) == tile) return;
    }
    eventList_.add(tile);
}

void SimTileData::removeEventTile(SimTile* tile) {
    for (int i = 0; i < eventList_.getCount(); ++i) {
        if (eventList_.get(i) == tile) {
            eventList_.remove(i);
            return;
        }
    }
}

void SimTileData::onUpdate(float dt) {
    // Runs backwards because a tile whose event is over removes itself from the list during its
    // own update; the entries still to come have lower indices and are not skipped. The count is
    // checked again in case the list has shrunk further.
    for (int i = eventList_.getCount() - 1; i >= 0; --i) {
        if (i < eventList_.getCount()) eventList_.get(i)->onUpdate(dt);
    }
}

std::size_t SimTileData::getMemoryBytes() const {
    std::size_t bytes = sizeof(*this) + tileCount_ * sizeof(SimTile*) + depths_.getMemoryBytes();
    for (std::size_t i = 0; i < tileCount_; ++i) {
        if (tiles_[i]) bytes += tiles_[i]->getMemoryBytes();
    }
    for (const AArray<SimTile*>* list : {&eventList_, &exitList_, &platformList_}) {
        bytes += std::size_t(list->getCapacity()) * sizeof(SimTile*);
    }
    return bytes + errors_.capacity() * sizeof(TileGraphError);
}

void SimTileData::deleteData() {
    // The lists and the target table hold plain pointers into the floor blocks, so they are
    // emptied before floorTiles_ frees the tiles. Tile pointers kept outside this class are
    // invalid afterwards.
    eventList_.clear();
    exitList_.clear();
    platformList_.clear();
    for (auto& group : targetTiles_) {
        for (SimTile*& entry : group) entry = nullptr;
    }
    targetGroupNum_ = 0;
    depths_.clear();
    floorTiles_.clear();
    tiles_.reset();
    tileCount_ = 0;
    worldSize_ = VECTOR3_ZERO;
    columns_ = floors_ = rows_ = 0;
    errors_.clear();
}
