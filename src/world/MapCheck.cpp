/*
 * Builds a station's tile graph from its floor maps and gathers what is wrong with it as findings
 * in plain words. checkMapFiles loads the maps and hands them to checkMaps, which lets a Checker
 * run its checks and then deletes the graph singleton. Inside the Checker the order matters: the
 * graph is built first, the tracks are walked next, and the later checks read both. Findings carry
 * text and cell numbers but no tile pointers, so they outlive the graph. findDeadEndLinks needs
 * nothing but a built graph, and its results point into that graph.
 */
#include "world/MapCheck.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/base/Log.h"
#include "math/Direction.h"
#include "stage/StageData.h"
#include "world/SimTileData.h"
#include "world/TMXObject.h"

namespace {

// Tracks need four rail tiles before their stop tile: the arrival gauge stands there.
constexpr int kRailsBeforeStop = 4;

// Indexed by a tile's link number, so the order must match the directions SimTile links in: a
// track with dir 1 is reported as running right.
const char* const kDirNames[] = {"up", "right", "down", "left"};

// Two lines "a" and "b" give "a; b"; an empty list gives an empty text.
std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "; ") + line;
    return text;
}

// The numbers 0, 2 and 3 give "0, 2, 3", in the order they are passed, so callers sort them first.
std::string listOf(const std::vector<int>& numbers) {
    std::string text;
    for (int n : numbers) text += (text.empty() ? "" : ", ") + std::to_string(n);
    return text;
}

// A track as the train manager finds it: from its start tile along the first rail beside it.
struct Track {
    // The group number of the start tile. Platform spots and rails belong to the track when their
    // own group parameter equals it.
    int id = -1;
    const SimTile* start = nullptr;
    int dir = -1;  // -1: no rail beside the start
    // Null when the walk from the start met no such tile. When it met several, the last one
    // counts.
    const SimTile* stop = nullptr;
    const SimTile* end = nullptr;
};

// Serves for one run: it keeps references to the caller's floors and result, so both must outlive
// it, and its track list is filled once and not reset.
class Checker {
public:
    Checker(const std::vector<MapFloor>& floors, MapCheckResult& result) : floors_(floors), result_(result) {}

    void run() {
        // Set before any early return, so the result tells the number of floors even when nothing
        // could be checked.
        result_.floorCount = static_cast<int>(floors_.size());
        if (floors_.empty()) return;
        for (const MapFloor& floor : floors_) {
            // One absent floor stops the whole run, because the checks below dereference every
            // floor's map and the graph needs all of them.
            if (!floor.map) return;  // the loader's finding says why
        }
        checkFloorMaps();
        // Without a graph there are no tiles to look at, so a station that is too large gets no
        // findings beyond those made up to here.
        if (!buildTileGraph()) return;
        findTracks();
        // findTracks has marked the platform spots by now, and the exit and platform lists are
        // read only after this call.
        world_->updateExits();
        checkTracks();
        checkTargetGroups();
        checkReachability();
        checkDeadEndLinks();
        checkExitsAndPlatforms();
    }

private:
    // Records a finding. With a tile, the cell and the floor's file name are taken from its
    // position; with null, the finding concerns the whole station and keeps an empty file and -1
    // for the cell.
    void add(MapFinding::Kind kind, const SimTile* at, const std::string& message) {
        MapFinding finding{kind, {}, -1, -1, -1, message};
        if (at) {
            const Vector3& p = at->getPosition();
            // In a tile position x is the column, y the floor and z the row. The floor also serves
            // as index into the floors, so tiles must come from a graph built from these same
            // floors.
            finding.floor = int(p.y);
            finding.column = int(p.x);
            finding.row = int(p.z);
            finding.file = floors_[std::size_t(finding.floor)].file;
        }
        result_.findings.push_back(std::move(finding));
    }

    static std::string where(const SimTile* tile) {
        const Vector3& p = tile->getPosition();
        return "floor " + std::to_string(int(p.y)) + ", column " + std::to_string(int(p.x)) + ", row " +
               std::to_string(int(p.z));
    }

    // Compares the maps themselves, before the graph exists. Its findings do not stop the run: the
    // graph is built afterwards all the same, with the size of floor 0.
    void checkFloorMaps() {
        const Vector2& size = floors_[0].map->getMapSize();
        for (std::size_t f = 0; f < floors_.size(); ++f) {
            const TMXObject& map = *floors_[f].map;
            // Shared by both tests of a floor. The list takes a copy each time, so a floor that
            // fails both gets two findings, the second with its kind and message overwritten.
            MapFinding base{MapFinding::NO_FLAG_LAYER, floors_[f].file, int(f), -1, -1, {}};
            if (!map.hasLayer("flag")) {
                base.message = "floor " + std::to_string(f) + " has no layer \"flag\": none of its cells can be walked";
                result_.findings.push_back(base);
            }
            if (f > 0 && !(map.getMapSize() == size)) {
                base.kind = MapFinding::FLOOR_SIZE_DIFFERS;
                base.message = "floor " + std::to_string(f) + " is " + std::to_string(int(map.getMapSize().x)) + " x " +
                               std::to_string(int(map.getMapSize().y)) + " cells, floor 0 " +
                               std::to_string(int(size.x)) + " x " + std::to_string(int(size.y)) +
                               ": every floor must have the size of floor 0";
                result_.findings.push_back(base);
            }
        }
    }

    // Makes the graph in the singleton and turns the faults it met into findings. Returns false
    // only when the station exceeds the cell limit.
    bool buildTileGraph() {
        const Vector2& size = floors_[0].map->getMapSize();
        const engine::LogCapture quiet;  // the build's faults come back as its errors
        world_ = SimTileData::getInstance();
        // The world's y axis counts floors, so a map of 40 x 30 cells on 2 floors makes a world of
        // size (40, 2, 30).
        if (!world_->createWorld(Vector3(size.x, float(floors_.size()), size.y))) {
            add(MapFinding::STATION_TOO_LARGE, nullptr,
                "the station has " + std::to_string(int(size.x)) + " x " + std::to_string(int(size.y)) + " cells on " +
                    std::to_string(floors_.size()) + " floors, more than the " +
                    std::to_string(SimTileData::WORLD_CELLS_MAX) + " cells a station may have");
            return false;
        }
        for (std::size_t f = 0; f < floors_.size(); ++f) world_->createTiles(floors_[f].map, "flag", int(f));
        world_->createLink();
        world_->replaceFlag();
        world_->createDepth();
        for (const TileGraphError& error : world_->getErrors()) {
            const SimTile* at = world_->getTile(int(error.cell.x), int(error.cell.y), int(error.cell.z));
            if (error.kind == TileGraphError::SLOPE_LANDING_OUTSIDE) {
                // The mask keeps the index within the four direction names, whatever number the
                // map gives.
                const int rise = at->getParam(TILE_PARAM_DIR).getInt();
                add(MapFinding::SLOPE_LANDING_OUTSIDE, at,
                    "the slope at " + where(at) + " rises " + kDirNames[rise & 3] +
                        " and would land outside the station (two cells ahead on the floor above)");
            } else {
                add(MapFinding::GROUP_OVERFULL, at,
                    "target group " + std::to_string(error.group) + " has more than 10 targets: the one at " +
                        where(at) + " takes the place of the tenth");
            }
        }
        return true;
    }

    // Collects one track for every rail start tile, then marks the platform spots. Two start tiles
    // with the same id give two entries, which checkTracks reports as a numbering fault.
    void findTracks() {
        SimTile* const* tiles = world_->getTiles();
        for (std::size_t i = 0; i < world_->getTileCount(); ++i) {
            const SimTile* tile = tiles[i];
            if (!tile->hasFlag(TILE_FLAG_RAIL_START)) continue;
            Track track;
            track.id = tile->getParam(TILE_PARAM_GROUP).getInt();
            track.start = tile;
            // Takes the first direction with a rail beside the start, in link order. Rails on
            // other sides are ignored, so the order decides when there are several.
            for (int d = 0; d < SimTile::LINK_NUM && track.dir < 0; ++d) {
                if (tile->getLink(d) && tile->getLink(d)->hasFlag(TILE_FLAG_RAIL)) track.dir = d;
            }
            // Rails link straight on, so the walk leaves the station after at most one side's length.
            for (const SimTile* at = track.dir < 0 ? nullptr : tile; at && at->hasFlag(TILE_FLAG_RAIL);
                 at = at->getLink(track.dir)) {
                // The start tile is looked at too, and must carry the rail flag itself or the walk
                // ends at once. A tile with both flags counts as a stop, not as an end.
                if (at->hasFlag(TILE_FLAG_RAIL_STOP)) {
                    track.stop = at;
                } else if (at->hasFlag(TILE_FLAG_RAIL_END)) {
                    track.end = at;
                }
            }
            tracks_.push_back(track);
        }
        // The platform spots of a track carry its id as their group.
        for (std::size_t i = 0; i < world_->getTileCount(); ++i) {
            // A second pass, since a spot may be stored before the start tile of its track: the
            // track list has to be complete before a group can be looked up.
            SimTile* tile = tiles[i];
            if (tile->hasFlag(TILE_FLAG_TARGET) && trackOf(tile->getParam(TILE_PARAM_GROUP).getInt())) {
                // The platform flag is added to the flags already there, so the tile stays a
                // target for the checks that follow.
                tile->getParam(TILE_PARAM_FLAG).setInt(tile->getFlag() | TILE_FLAG_PLATFORM);
            }
        }
    }

    // Finds the first track with this id, or null. The pointer leads into the track list and would
    // dangle if the list grew.
    const Track* trackOf(int id) const {
        for (const Track& track : tracks_) {
            if (track.id == id) return &track;
        }
        return nullptr;
    }

    void checkTracks() {
        std::map<int, const SimTile*> railGroups;  // the first rail tile of every group
        std::map<int, int> spotsOfGroup;
        SimTile* const* tiles = world_->getTiles();
        for (std::size_t i = 0; i < world_->getTileCount(); ++i) {
            const int group = tiles[i]->getParam(TILE_PARAM_GROUP).getInt();
            // emplace leaves an existing entry alone, so the first rail tile in storage order
            // stands for its group in the message.
            if (tiles[i]->hasFlag(TILE_FLAG_RAIL)) railGroups.emplace(group, tiles[i]);
            if (tiles[i]->hasFlag(TILE_FLAG_TARGET)) ++spotsOfGroup[group];
        }
        for (const auto& [group, first] : railGroups) {
            if (!trackOf(group)) {
                add(MapFinding::RAIL_WITHOUT_START, first,
                    "the rails of track " + std::to_string(group) + " (first at " + where(first) +
                        ") have no start tile: no train runs on them");
            }
        }
        std::vector<int> ids;
        for (const Track& track : tracks_) {
            // When an id occurs twice, its missing platform is reported once, at the first start
            // tile, while the walk below is checked for both.
            const bool firstOfId = std::find(ids.begin(), ids.end(), track.id) == ids.end();
            ids.push_back(track.id);
            checkTrackWalk(track);
            if (firstOfId && spotsOfGroup[track.id] == 0) {
                add(MapFinding::TRACK_WITHOUT_PLATFORM, track.start,
                    "track " + std::to_string(track.id) + " has no platform spots (targets of group " +
                        std::to_string(track.id) + ")");
            }
        }
        std::sort(ids.begin(), ids.end());
        bool numbered = true;
        // After sorting, each id must equal its place: 0, 1, 1 fails at place 2, and 0, 2 fails at
        // place 1. With no tracks the test passes, so the size minus one below is never taken from
        // zero.
        for (std::size_t i = 0; i < ids.size(); ++i) numbered = numbered && ids[i] == int(i);
        if (!numbered) {
            add(MapFinding::TRACK_NUMBERING, nullptr,
                "the tracks (start tiles) are numbered " + listOf(ids) + ": they must be numbered 0 to " +
                    std::to_string(ids.size() - 1) + ", each once");
        }
    }

    void checkTrackWalk(const Track& track) {
        const std::string name = "track " + std::to_string(track.id) + " (start at " + where(track.start) + ")";
        if (track.dir < 0) {
            add(MapFinding::RAIL_WITHOUT_STOP, track.start, name + " has no rail beside its start tile");
            // The direction is -1 here and must not reach the name table or the walk back below.
            return;
        }
        const std::string runs = name + " runs " + kDirNames[track.dir];
        if (!track.stop) add(MapFinding::RAIL_WITHOUT_STOP, track.start, runs + " and meets no stop tile");
        if (!track.end) add(MapFinding::RAIL_WITHOUT_END, track.start, runs + " and meets no end tile");
        if (!track.stop) return;
        // Steps back from the stop against the running direction until four rail tiles are counted
        // or the rails break off. The stop itself does not count: with three rail tiles behind it,
        // the finding says 3.
        const SimTile* before = track.stop;
        int rails = 0;
        while (rails < kRailsBeforeStop) {
            before = before->getLink(State::getRevDirIndex(track.dir));
            if (!before || !before->hasFlag(TILE_FLAG_RAIL)) break;
            ++rails;
        }
        if (rails < kRailsBeforeStop) {
            add(MapFinding::STOP_TOO_CLOSE, track.stop,
                "the stop tile of " + name + " at " + where(track.stop) + " has " + std::to_string(rails) +
                    " rail tiles before it: the arrival gauge needs " + std::to_string(kRailsBeforeStop));
        }
    }

    void checkTargetGroups() {
        std::map<int, std::vector<const SimTile*>> groups;
        SimTile* const* tiles = world_->getTiles();
        for (std::size_t i = 0; i < world_->getTileCount(); ++i) {
            if (tiles[i]->hasFlag(TILE_FLAG_TARGET)) groups[tiles[i]->getParam(TILE_PARAM_GROUP).getInt()].push_back(tiles[i]);
        }
        std::vector<int> numbers;
        for (const auto& [group, targets] : groups) {
            numbers.push_back(group);
            if (targets.size() > std::size_t(SimTileData::TARGET_COUNTED)) {
                // Targets were gathered in storage order. However many there are beyond the limit,
                // the group gets one finding, placed at the first one that is not counted.
                const SimTile* tenth = targets[std::size_t(SimTileData::TARGET_COUNTED)];
                add(MapFinding::TARGET_NOT_COUNTED, tenth,
                    "target group " + std::to_string(group) + " has " + std::to_string(targets.size()) +
                        " targets; only the first nine count, so the one at " + where(tenth) +
                        " is never a group's middle target nor a start of passengers");
            }
        }
        // The map yields the groups in ascending order and once each, so the first mismatch is a
        // gap: with 0, 1, 3 place 2 holds 3, and group 2 is reported missing. Later gaps show in
        // the list of numbers.
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            if (numbers[i] != int(i)) {
                add(MapFinding::GROUP_NUMBERING, nullptr,
                    "the target groups are numbered " + listOf(numbers) + ": they must be numbered 0, 1, 2, ... " +
                        "without gaps (group " + std::to_string(i) + " is missing)");
                return;
            }
        }
    }

    // Every platform spot and every other exit must be reachable from every tile passengers enter by.
    void checkReachability() {
        std::vector<const SimTile*> targets;
        SimTile* const* tiles = world_->getTiles();
        for (std::size_t i = 0; i < world_->getTileCount(); ++i) {
            if (tiles[i]->hasFlag(TILE_FLAG_TARGET)) targets.push_back(tiles[i]);
        }
        AArray<SimTile*>& exits = world_->getExitList();
        for (const SimTile* target : targets) {
            const int group = target->getParam(TILE_PARAM_GROUP).getInt();
            // The first entry tile that cannot reach this target. Finding one ends both loops, so
            // a target gets at most one finding, even when it is cut off from several exits.
            const SimTile* cut = nullptr;
            for (int e = 0; e < exits.getCount() && !cut; ++e) {
                const int exitGroup = exits.get(e)->getParam(TILE_PARAM_GROUP).getInt();
                // Passengers entering by a group are not required to reach that same group's
                // targets.
                if (exitGroup == group) continue;
                for (int i = 0; i < world_->getTargetTileSize(exitGroup) && !cut; ++i) {
                    const SimTile* start = world_->getTargetTile(exitGroup, i);
                    // A depth of exactly 0 means there is no way from this tile to the target.
                    if (start->getDepth(target->getTargetIndex()) == 0.0f) cut = start;
                }
            }
            if (cut) {
                const std::string what = target->hasFlag(TILE_FLAG_PLATFORM) ? "platform spot" : "exit";
                add(MapFinding::UNREACHABLE, target,
                    "the " + what + " of group " + std::to_string(group) + " at " + where(target) +
                        " cannot be reached from the exit of group " +
                        std::to_string(cut->getParam(TILE_PARAM_GROUP).getInt()) + " at " + where(cut));
            }
        }
    }

    void checkDeadEndLinks() {
        for (const DeadEndLink& link : findDeadEndLinks(*world_)) {
            add(MapFinding::DEAD_END_LINK, link.from,
                "the walkable cell at " + where(link.from) + " leads to " + where(link.into) +
                    ", from where target " + std::to_string(link.targetIndex >> 4) + "/" +
                    std::to_string(link.targetIndex & 15) +
                    " cannot be reached: passengers bound there would step in and stay");
        }
    }

    void checkExitsAndPlatforms() {
        if (world_->getExitList().getCount() == 0) {
            add(MapFinding::NO_EXIT, nullptr, "the station has no exit (a target group without a track)");
        }
        if (world_->getPlatformList().getCount() == 0) {
            add(MapFinding::NO_PLATFORM, nullptr, "the station has no platform (a target group with a track)");
        }
    }

    const std::vector<MapFloor>& floors_;
    MapCheckResult& result_;
    // Null until buildTileGraph fetches the singleton. The Checker does not own it; checkMaps
    // deletes it after the run.
    SimTileData* world_ = nullptr;
    std::vector<Track> tracks_;
};

}  // namespace

bool MapCheckResult::has(MapFinding::Kind kind) const {
    return std::any_of(findings.begin(), findings.end(), [&](const MapFinding& f) { return f.kind == kind; });
}

MapCheckResult checkMaps(const std::vector<MapFloor>& floors) {
    MapCheckResult result;
    Checker(floors, result).run();
    // Deleted after every run, including one that stopped early, so the next station starts from a
    // fresh graph.
    SimTileData::deleteInstance();
    return result;
}

MapCheckResult checkMapFiles(const std::vector<std::string>& files) {
    std::vector<MapFloor> floors;
    std::vector<MapFinding> refused;
    for (std::size_t f = 0; f < files.size(); ++f) {
        // A new capture for each file, so that a refusal quotes the messages of its own file and
        // not those of earlier ones.
        const engine::LogCapture loader;
        const TMXObject* map = TMXObject::create(files[f]);
        // A map that failed to load is added as null, which keeps a floor's place in the list
        // equal to its number.
        floors.push_back({files[f], map});
        if (!map) {
            refused.push_back({MapFinding::FILE_REFUSED, files[f], int(f), -1, -1,
                               "floor " + std::to_string(f) + " cannot be loaded: " + joinedLines(loader.lines)});
        }
    }
    MapCheckResult result = checkMaps(floors);
    // A refused floor makes the run stop before its first check, so in that case these are the
    // only findings.
    result.findings.insert(result.findings.begin(), refused.begin(), refused.end());
    return result;
}

std::vector<std::string> getStageMapFiles(int stageId) {
    const StageData::Record& record = StageData::Param::find(stageId);
    std::vector<std::string> files;
    // A record with id 0 is how the stage table answers for an unknown stage.
    if (record.id == 0) return files;
    for (int floor = 0; floor < record.floorCount; ++floor) {
        char name[256];
        // The table's name is a printf pattern that takes the floor number, so one pattern serves
        // all floors of a stage. A result beyond 255 characters is cut off.
        std::snprintf(name, sizeof name, record.mapFile, floor);
        files.push_back(name);
    }
    return files;
}

std::vector<DeadEndLink> findDeadEndLinks(const SimTileData& world) {
    std::vector<int> targets;
    SimTile* const* tiles = world.getTiles();
    for (std::size_t i = 0; i < world.getTileCount(); ++i) {
        // Unlike the checks above, both walks here allow for empty places in the tile storage.
        if (tiles[i] && tiles[i]->hasFlag(TILE_FLAG_TARGET)) targets.push_back(tiles[i]->getTargetIndex());
    }
    std::vector<DeadEndLink> links;
    for (std::size_t i = 0; i < world.getTileCount(); ++i) {
        const SimTile* from = tiles[i];
        if (!from || !from->isWalkable()) continue;
        for (int d = 0; d < SimTile::LINK_NUM; ++d) {
            const SimTile* into = from->getLink(d);
            if (!into) continue;
            for (int target : targets) {
                // Both depths are for the same target: the tile has a way to it and its neighbour
                // has none. A neighbour that merely lies farther away has a depth above 0 and
                // passes.
                if (from->getDepth(target) > 0.0f && into->getDepth(target) == 0.0f) {
                    links.push_back({from, into, target});
                    // One entry for each link is enough, so the remaining targets are skipped; the
                    // other directions of the tile are still looked at.
                    break;
                }
            }
        }
    }
    return links;
}
