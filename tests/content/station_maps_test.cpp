// The station maps of the generated tree, built as a station scene builds them: every stage that can
// be played (and the title demo) passes the map checker, its tracks run from edge to edge with
// room for a whole train and its waiting spots, passengers can walk from every exit to every
// waiting spot and back, and the floor pictures agree with the cell flags.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "sim/TrainManager.h"
#include "support/StationTest.h"
#include "world/GameSpriteLayer.h"
#include "world/MapCheck.h"
#include "world/ObjectManager.h"
#include "world/SimTileData.h"
#include "world/StationBuild.h"
#include "world/TMXObject.h"

namespace {

constexpr int kStages[] = {1, 11, 37, 99};
constexpr int kTitleStage = 99;
constexpr int kTrainSegments = 9;
constexpr int kSpotsMin = 3;
constexpr int kSpotsCounted = 9;
constexpr int kDx[] = {0, 1, 0, -1};
constexpr int kDz[] = {-1, 0, 1, 0};

int reverse(int dir) { return (dir + 2) % 4; }

std::string where(const SimTile* tile) {
    const Vector3& p = tile->getPosition();
    return "floor " + std::to_string(int(p.y)) + ", column " + std::to_string(int(p.x)) + ", row " +
           std::to_string(int(p.z));
}

// A track as the train manager finds it: from its start tile along the first rail linked to it.
struct Track {
    int id = -1;
    int dir = -1;
    std::vector<const SimTile*> rails;  // start to end, in the direction trains run
    int stopIndex = -1;
    std::vector<const SimTile*> spots;
};

// One station built as the game scene builds it: floors in the sprite layer, tile graph,
// projection, ground objects, then the platforms and the exits with their weights.
class Station {
public:
    explicit Station(int stage) : world(*SimTileData::getInstance()) {
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        GameSpriteLayer* layer = GameSpriteLayer::create();
        scene_->addChild(layer);
        loaded_ = StationBuild::loadFloors(stage, layer, maps_);
        if (!loaded_) return;
        const Vector3 size = StationBuild::worldSize(maps_);
        layer->createWorld(size);
        loaded_ = StationBuild::buildTileGraph(maps_, size);
        StationBuild::setUpProjection(*maps_.get(0));
        ObjectManager::getInstance()->createWorld(size);
        ObjectManager::getInstance()->setLayer(layer);
        StationBuild::createGroundObjects(maps_);
        findTracks(layer);
        world.createExit2ExitLot();
        world.updateExits();
    }

    // A scene's exit tears the world down in this order: the objects leave the layer first.
    ~Station() {
        TrainManager::deleteInstance();
        ObjectManager::deleteInstance();
        SimTileData::deleteInstance();
        engine::Director::destroyInstance();
        engine::AutoreleasePool::current().clear();
    }
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;

    bool loaded() const { return loaded_; }
    const TMXObject& map(int floor) const { return *maps_.get(floor); }

    std::vector<const SimTile*> tiles(int flag) const {
        std::vector<const SimTile*> out;
        for (std::size_t i = 0; i < world.getTileCount(); ++i) {
            if (world.getTiles()[i]->hasFlag(flag)) out.push_back(world.getTiles()[i]);
        }
        return out;
    }
    // Every target tile of every exit group.
    std::vector<const SimTile*> gates() const {
        std::vector<const SimTile*> out;
        AArray<SimTile*>& exits = world.getExitList();
        for (int e = 0; e < exits.getCount(); ++e) {
            const int group = exits.get(e)->getParam(TILE_PARAM_GROUP).getInt();
            for (int i = 0; i < world.getTargetTileSize(group); ++i) out.push_back(world.getTargetTile(group, i));
        }
        return out;
    }
    bool outside(const SimTile* tile, int dir) const {
        const Vector3& p = tile->getPosition();
        const Vector3& size = world.getWorldSize();
        const int c = int(p.x) + kDx[dir], r = int(p.z) + kDz[dir];
        return c < 0 || r < 0 || c >= int(size.x) || r >= int(size.z);
    }

    SimTileData& world;
    std::vector<Track> tracks;

private:
    // The tracks and their platform spots as the train manager builds them, with the rails of
    // each track walked from its start.
    void findTracks(GameSpriteLayer* layer) {
        TrainManager* trains = TrainManager::getInstance();
        trains->createRails(layer, &world);
        for (int i = 0; i < trains->getRailCount(); ++i) {
            const RAIL_INFO* rail = trains->getRailInfo(trains->getRailId(i));
            Track track;
            track.id = rail->id;
            const Vector3& p = rail->startPos;
            const SimTile* start = world.getTile(int(p.x), int(p.y), int(p.z));
            if (start && start->getLink(rail->dir) && start->getLink(rail->dir)->hasFlag(TILE_FLAG_RAIL)) {
                track.dir = rail->dir;
            }
            for (const SimTile* at = track.dir < 0 ? nullptr : start; at && at->hasFlag(TILE_FLAG_RAIL);
                 at = at->getLink(track.dir)) {
                if (at->hasFlag(TILE_FLAG_RAIL_STOP)) track.stopIndex = int(track.rails.size());
                track.rails.push_back(at);
            }
            for (int s = 0; s < rail->goalTiles.getCount(); ++s) track.spots.push_back(rail->goalTiles.get(s));
            tracks.push_back(track);
        }
    }

    engine::Scene* scene_ = nullptr;
    AArray<TMXObject*> maps_;
    bool loaded_ = false;
};

// Walks as a passenger does: always to the linked neighbour with the smallest depth toward the
// target (the first direction on ties). The number of steps, or -1 when the walk never arrives.
int walk(const SimTile* from, const SimTile* to, std::size_t limit) {
    const int target = to->getTargetIndex();
    int steps = 0;
    for (const SimTile* at = from; at != to; ++steps) {
        if (std::size_t(steps) > limit) return -1;
        const SimTile* next = nullptr;
        float bound = 10000.0f;
        for (int d = 0; d < SimTile::LINK_NUM; ++d) {
            const SimTile* n = at->getLink(d);
            if (n && n->getDepth(target) < bound) {
                next = n;
                bound = n->getDepth(target);
            }
        }
        if (!next || bound == 0.0f) return -1;
        at = next;
    }
    return steps;
}

using StationMapsTest = StationTest;

TEST_F(StationMapsTest, EveryPlayedStationPassesTheMapChecker) {
    for (int stage : kStages) {
        const MapCheckResult result = checkMapFiles(getStageMapFiles(stage));
        std::string findings;
        for (const MapFinding& f : result.findings) findings += "\n  " + f.file + ": " + f.message;
        EXPECT_TRUE(result.isClean()) << "stage " << stage << ":" << findings;
        EXPECT_EQ(result.floorCount, int(getStageMapFiles(stage).size()));
    }
}

TEST_F(StationMapsTest, TracksRunFromEdgeToEdgeWithRoomForATrainAndItsSpots) {
    for (int stage : kStages) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        Station station(stage);
        ASSERT_TRUE(station.loaded());
        ASSERT_FALSE(station.tracks.empty());
        std::vector<int> ids;
        for (const Track& track : station.tracks) {
            SCOPED_TRACE("track " + std::to_string(track.id));
            ids.push_back(track.id);
            ASSERT_GE(track.dir, 0) << "no rail beside the start";
            ASSERT_GE(track.stopIndex, 0) << "no stop";
            const SimTile* start = track.rails.front();
            const SimTile* end = track.rails.back();
            // Trains appear behind the start and vanish beyond the end, segment by segment.
            EXPECT_TRUE(station.outside(start, reverse(track.dir))) << where(start);
            EXPECT_TRUE(end->hasFlag(TILE_FLAG_RAIL_END)) << where(end);
            EXPECT_TRUE(station.outside(end, track.dir)) << where(end);
            // The stop gauge hangs four rails back; a stopped train stands wholly inside the map.
            EXPECT_GE(track.stopIndex, kTrainSegments - 1);
            EXPECT_LT(track.stopIndex, int(track.rails.size()) - 1);
            for (const SimTile* rail : track.rails) {
                EXPECT_EQ(rail->getParam(TILE_PARAM_GROUP).getInt(), track.id) << where(rail);
            }

            EXPECT_GE(int(track.spots.size()), kSpotsMin);
            EXPECT_LE(int(track.spots.size()), kSpotsCounted);
            for (const SimTile* spot : track.spots) {
                // Boarders step from the spot toward the track, into one of the train's segments.
                const int back = reverse(spot->getParam(TILE_PARAM_DIR).getInt());
                const Vector3& p = spot->getPosition();
                const SimTile* toward = station.world.getTile(int(p.x) + kDx[back], int(p.y), int(p.z) + kDz[back]);
                const auto at = std::find(track.rails.begin(), track.rails.end(), toward);
                ASSERT_NE(at, track.rails.end()) << "the spot at " << where(spot) << " does not face away from its track";
                const int index = int(at - track.rails.begin());
                EXPECT_TRUE(index <= track.stopIndex && index > track.stopIndex - kTrainSegments) << where(spot);
            }
        }
        std::sort(ids.begin(), ids.end());
        for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], int(i));
    }
}

TEST_F(StationMapsTest, PassengersWalkFromEveryExitToEverySpotAndBack) {
    for (int stage : kStages) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        Station station(stage);
        ASSERT_TRUE(station.loaded());
        const std::vector<const SimTile*> gates = station.gates();
        const std::vector<const SimTile*> spots = station.tiles(TILE_FLAG_PLATFORM);
        ASSERT_FALSE(gates.empty());
        ASSERT_FALSE(spots.empty());
        const std::size_t limit = station.world.getTileCount();
        for (const SimTile* gate : gates) {
            for (const SimTile* spot : spots) {
                EXPECT_GT(walk(gate, spot, limit), 0) << "from the gate at " << where(gate) << " to " << where(spot);
                EXPECT_GT(walk(spot, gate, limit), 0) << "from the spot at " << where(spot) << " to " << where(gate);
            }
            for (const SimTile* other : gates) {
                if (other == gate) continue;
                EXPECT_GT(walk(gate, other, limit), 0) << where(gate) << " to " << where(other);
            }
        }
        // Every exit sends its passengers to some platform, and every platform is in some exit's reach.
        AArray<SimTile*>& exits = station.world.getExitList();
        AArray<SimTile*>& platforms = station.world.getPlatformList();
        EXPECT_EQ(platforms.getCount(), int(station.tracks.size()));
        for (int e = 0; e < exits.getCount(); ++e) {
            const int from = exits.get(e)->getParam(TILE_PARAM_GROUP).getInt();
            int weights = 0;
            for (int p = 0; p < platforms.getCount(); ++p) {
                weights += station.world.getExit2ExitLot(from, platforms.get(p)->getParam(TILE_PARAM_GROUP).getInt());
            }
            EXPECT_GT(weights, 0) << "exit group " << from;
        }
    }
}

// The "ground" codes pick the pictures; they must show what the "flag" codes make of a cell.
TEST_F(StationMapsTest, FloorPicturesAgreeWithTheFlags) {
    for (int stage : {1, 11, 37}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        Station station(stage);
        ASSERT_TRUE(station.loaded());
        std::map<const SimTile*, int> railDir;
        for (const Track& track : station.tracks) {
            for (const SimTile* rail : track.rails) railDir[rail] = track.dir;
        }
        for (std::size_t i = 0; i < station.world.getTileCount(); ++i) {
            const SimTile* tile = station.world.getTiles()[i];
            const Vector3& p = tile->getPosition();
            const int ground = station.map(int(p.y)).getTiledIndex("ground", int(p.x), int(p.z));
            const int dir = tile->getParam(TILE_PARAM_DIR).getInt();
            int expected = -1;  // -1: any plain floor picture (codes 1 to 7)
            if (tile->hasFlag(TILE_FLAG_RAIL)) {
                // Rails along the rows, or along the columns, as their track runs.
                const auto track = railDir.find(tile);
                ASSERT_NE(track, railDir.end()) << "a rail of no track at " << where(tile);
                expected = track->second == 0 || track->second == 2 ? 17 : 18;
            } else if (!tile->isWalkable()) {
                expected = 0;
            } else if (tile->hasFlag(TILE_FLAG_TARGET) && !tile->hasFlag(TILE_FLAG_PLATFORM)) {
                expected = dir == 1 || dir == 3 ? 25 : 26;
            } else if (tile->hasFlag(TILE_FLAG_SLOPE)) {
                // Stairs are drawn rising toward "upper" (9) or, mirrored, toward "left" (10).
                expected = dir == 0 ? 9 : dir == 3 ? 10 : -2;
            } else if (tile->hasFlag(TILE_FLAG_SLOPE_TOP)) {
                expected = dir == 0 ? 13 : dir == 3 ? 14 : -2;
            }
            if (expected == -1) {
                EXPECT_TRUE(ground >= 1 && ground <= 7) << where(tile) << ": ground " << ground;
            } else {
                EXPECT_EQ(ground, expected) << where(tile);
            }
            // Walkable tiles show crowds and trouble by changing their floor picture.
            if (tile->isWalkable()) {
                EXPECT_NE(tile->getGroundObject(), nullptr) << where(tile);
            }
        }
    }
}

// The title demo shows floor 0 around column 6, row 6: the platforms of several tracks are there.
TEST_F(StationMapsTest, TheTitleViewHasPlatforms) {
    Station station(kTitleStage);
    ASSERT_TRUE(station.loaded());
    const auto inView = [](const SimTile* tile) {
        const Vector3& p = tile->getPosition();
        return p.y == 0.0f && std::abs(p.x - 6.0f) <= 10.0f && std::abs(p.z - 6.0f) <= 10.0f;
    };
    const auto tracks = std::count_if(station.tracks.begin(), station.tracks.end(), [&](const Track& track) {
        return std::any_of(track.spots.begin(), track.spots.end(), inView);
    });
    EXPECT_GE(tracks, 3);
}

}  // namespace
