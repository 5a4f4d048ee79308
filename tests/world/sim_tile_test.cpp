#include <gtest/gtest.h>

#include "support/NearVector.h"
#include "world/SimTile.h"

namespace {

// Wait places hold passengers only as pointers; these stand in for them.
CharaObject* passenger(int n) {
    static int standIns[4];
    return reinterpret_cast<CharaObject*>(&standIns[n]);
}

TEST(SimTileTest, ClearRestoresTheDefaults) {
    SimTile tile;
    SimTile neighbour;
    List standing;
    tile.setPosition({3, 1, 2});
    tile.setLink(2, &neighbour);
    tile.getParam(TILE_PARAM_GROUP).setInt(4);
    tile.getParam(TILE_PARAM_FLAG).setInt(TILE_FLAG_WALK);
    tile.setWaitObject(passenger(0), 1, 3);
    tile.getObjectChain()->add(&standing);

    tile.clear();
    EXPECT_EQ(tile.getPosition(), VECTOR3_ZERO);
    EXPECT_EQ(tile.getGroundBox().halfX, 0.5f);
    EXPECT_EQ(tile.getGroundBox().halfZ, 0.5f);
    EXPECT_EQ(tile.getLink(2), nullptr);
    EXPECT_EQ(tile.getFlag(), 0);
    EXPECT_EQ(tile.getParam(TILE_PARAM_GROUP).getInt(), -1);
    EXPECT_EQ(tile.getParam(TILE_PARAM_INDEX).getInt(), -1);
    EXPECT_EQ(tile.getParam(TILE_PARAM_DIR).getInt(), 0);
    EXPECT_EQ(tile.getParam(TILE_PARAM_EVENT_TIME).getType(), Var::TYPE_FLOAT);
    EXPECT_TRUE(tile.isFreeWaitIndex(1, 3));
    EXPECT_EQ(tile.getObjectChain()->getNext(), nullptr);
    for (int k : {0, 17, 255, 256, -1}) EXPECT_EQ(tile.getDepth(k), 0.0f) << k;
}

TEST(SimTileTest, SetPositionMovesTheGroundBox) {
    SimTile tile;
    tile.setPosition({3, 1, 2});
    EXPECT_EQ(tile.getGroundBox().centerX, 3.0f);
    EXPECT_EQ(tile.getGroundBox().centerZ, 2.0f);
}

TEST(SimTileTest, FreeWaitPlaces) {
    SimTile tile;
    EXPECT_EQ(tile.getFreeWaitIndex(2), Vector2(0, 0));
    tile.setWaitObject(passenger(0), 0, 0);
    EXPECT_EQ(tile.getFreeWaitIndex(2), Vector2(1, 0));
    EXPECT_EQ(tile.getFreeWaitIndex(0), Vector2(0, 1));
    EXPECT_EQ(tile.getFreeWaitIndex(1), Vector2(1, 0));
    tile.setWaitObject(passenger(1), 1, 0);
    EXPECT_EQ(tile.getFreeWaitIndex(2), Vector2(0, 1));
    tile.removeWaitObject(0, 0);
    EXPECT_EQ(tile.getFreeWaitIndex(2), Vector2(0, 0));
    EXPECT_EQ(tile.getWaitObject(1, 0), passenger(1));

    // With every place taken the answer is lane 0, place 0 (which is taken).
    for (int lane = 0; lane < 2; ++lane) {
        for (int place = 0; place < 16; ++place) tile.setWaitObject(passenger(2), lane, place);
    }
    EXPECT_EQ(tile.getFreeWaitIndex(2), Vector2(0, 0));
    EXPECT_EQ(tile.getFreeWaitIndex(1), Vector2(0, 0));
    EXPECT_EQ(tile.updateGoalNum(), 32);
    EXPECT_EQ(tile.getParam(TILE_PARAM_WAIT_NUM).getInt(), 32);
    // Places outside the two lanes of sixteen are neither taken nor stored.
    tile.setWaitObject(passenger(3), 2, 0);
    tile.setWaitObject(passenger(3), 0, 16);
    EXPECT_EQ(tile.updateGoalNum(), 32);
}

TEST(SimTileTest, WaitPositions) {
    SimTile tile;
    tile.setPosition({5, 1, 7});
    EXPECT_TRUE(nearVector(tile.getWaitPosition(0, 2), {4.9f, 1, 7}, 1e-5f));
    EXPECT_TRUE(nearVector(tile.getWaitPosition(1, 0), {5.1f, 1, 7.4f}, 1e-5f));  // behind the spot
    EXPECT_TRUE(nearVector(tile.getWaitPosition(0, 7), {4.9f, 1, 6.0f}, 1e-5f));  // over the next tile
    // Facing "right" the queue runs along x, place 0 lying behind in -x.
    tile.getParam(TILE_PARAM_DIR).setInt(1);
    EXPECT_TRUE(nearVector(tile.getWaitPosition(0, 0), {4.6f, 1, 6.9f}, 1e-5f));
    EXPECT_TRUE(nearVector(tile.getWaitPosition(1, 4), {5.4f, 1, 7.1f}, 1e-5f));
}

// What a walker reads of its tile lies in the tile's first lines: a member added in front would
// push it into more lines, each one more a crowd keeps in the caches.
TEST(SimTileTest, WhatWalkersReadLiesWithinTheTilesFirstLines) {
    SimTile tile;
    const char* start = reinterpret_cast<const char*>(&tile);
    const auto within = [start](const void* field, std::size_t size, std::size_t bytes) {
        return static_cast<std::size_t>(static_cast<const char*>(field) - start) + size <= bytes;
    };
    EXPECT_TRUE(within(&tile.getPosition(), sizeof(Vector3), SimTile::kWalkerReadBytes));
    for (int slot : {TILE_PARAM_FLAG, TILE_PARAM_FLOOR_LEVEL, TILE_PARAM_SLOPE_BOTTOM, TILE_PARAM_SLOPE_TOP}) {
        EXPECT_TRUE(within(&tile.getParam(slot), sizeof(Var), SimTile::kWalkerReadBytes)) << slot;
    }
}

TEST(SimTileTest, DirectionBetweenTiles) {
    SimTile from, right, below, above;
    from.setPosition({2, 0, 2});
    right.setPosition({3, 0, 2});
    below.setPosition({2, 0, 3});
    above.setPosition({4, 1, 2});  // a slope's landing: two cells ahead, one floor up
    EXPECT_EQ(State::simTile2SimDir(&from, &right), 1);
    EXPECT_EQ(State::simTile2SimDir(&from, &below), 2);
    EXPECT_EQ(State::simTile2SimDir(&below, &from), 0);
    EXPECT_EQ(State::simTile2SimDir(&from, &above), 1);
    EXPECT_EQ(State::simTile2SimDir(&from, &from), 4);
}

}  // namespace
