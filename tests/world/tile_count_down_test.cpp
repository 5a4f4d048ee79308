#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineTest.h"
#include "world/GroundPicture.h"
#include "world/SimTileData.h"
#include "world/TileEvent.h"

namespace {

// Records the floor pictures the tile asks for.
class RecordingGround : public GroundPicture {
public:
    void changeFloorPicture(const std::string& file) override { files.push_back(file); }
    std::vector<std::string> files;
};

// Provides one tile joined to a recorder, and helpers that read the tile's level and counted time.
class TileCountDownTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        tile.setGroundObject(&ground);
    }
    void TearDown() override {
        // Drops the event list with its pointers before the fixture's tile goes away, so the next
        // test starts with an empty list.
        SimTileData::deleteInstance();
        EngineTest::TearDown();
    }
    int level() const { return tile.getParam(TILE_PARAM_FLOOR_LEVEL).getInt(); }
    float time() const { return tile.getParam(TILE_PARAM_EVENT_TIME).getFloat(); }
    AArray<SimTile*>& events() { return SimTileData::getInstance()->getEventList(); }
    // Runs the frames in which a countdown of the given speed (1 or 2) counts `seconds`, 0.5 s a frame.
    void runFrames(float seconds, int speed = 1) {
        // Event 2 counts twice as fast, so its frames are halved: at speed 2 each update passes
        // 0.25 s and counts 0.5 s. Steps of 0.5 are exact in floating point, so 9 seconds take
        // exactly 18 updates.
        for (float t = 0; t < seconds; t += kFrame) SimTileData::getInstance()->onUpdate(kFrame / float(speed));
    }

    static constexpr float kFrame = 0.5f;
    SimTile tile;
    RecordingGround ground;
};

// Runs the same timetable for both event kinds. Levels 2, 3 and 4 begin at 10, 15 and 20 counted
// seconds, and each is checked just before and right at its start.
TEST_F(TileCountDownTest, LevelsRiseWithTheCountedTime) {
    for (int event : {1, 2}) {
        SCOPED_TRACE(event);
        tile.clear();
        // Set again after clear(), so that the tile surely reports to the recorder in the second
        // round as well.
        tile.setGroundObject(&ground);
        ground.files.clear();
        State::startTileCountDown(&tile, event);
        // The counted time at which each level shows.
        const struct {
            float seconds;
            int level;
        } steps[] = {{0.5f, 1}, {9.5f, 1}, {10.0f, 2}, {14.5f, 2}, {15.0f, 3}, {19.5f, 3}, {20.0f, 4}, {29.5f, 4}};
        float counted = 0;
        for (const auto& step : steps) {
            runFrames(step.seconds - counted, event);
            counted = step.seconds;
            EXPECT_EQ(time(), step.seconds);
            EXPECT_EQ(level(), step.level) << "at " << step.seconds << " s";
        }
        // One entry per level shows that a picture is requested only when the level changes, not
        // on each update.
        EXPECT_EQ(ground.files, (std::vector<std::string>{"base_upper0.png", "base_upper1.png", "base_upper2.png",
                                                          "base_upper3.png"}));
        // From 30 s on the countdown no longer sets a level.
        runFrames(kFrame, event);
        // A value the countdown would overwrite if it still set levels; it stays 0 and no fifth
        // picture is requested.
        tile.getParam(TILE_PARAM_FLOOR_LEVEL).setInt(0);
        runFrames(kFrame, event);
        EXPECT_EQ(level(), 0);
        EXPECT_EQ(ground.files.size(), 4u);
        // Ends the event and runs a frame so that the tile leaves the list before the next round
        // uses it.
        tile.getParam(TILE_PARAM_EVENT).setInt(0);
        runFrames(kFrame);
    }
}

// Setting the event to 0 does not change the picture at once. The next update sees it, puts the
// level back to 0, asks for the plain floor and takes the tile off the list.
TEST_F(TileCountDownTest, ClearedTroubleShowsThePlainFloorAgain) {
    State::startTileCountDown(&tile, 1);
    runFrames(12.0f);
    ASSERT_EQ(level(), 2);
    tile.getParam(TILE_PARAM_EVENT).setInt(0);  // what clearing the trouble does to the tile
    runFrames(kFrame);
    EXPECT_EQ(level(), 0);
    EXPECT_EQ(ground.files.back(), "base_upper.png");
    EXPECT_EQ(events().getCount(), 0);
    // A new countdown starts from nothing.
    State::startTileCountDown(&tile, 1);
    EXPECT_EQ(time(), 0.0f);
    runFrames(kFrame);
    EXPECT_EQ(level(), 1);
}

// A null tile is ignored. A higher event replaces a lower one and keeps the 3 seconds already
// counted, a lower one changes nothing, and the tile is never listed twice.
TEST_F(TileCountDownTest, StartingRaisesButNeverLowers) {
    State::startTileCountDown(nullptr, 1);
    EXPECT_EQ(events().getCount(), 0);

    State::startTileCountDown(&tile, 1);
    EXPECT_EQ(tile.getParam(TILE_PARAM_EVENT).getInt(), 1);
    EXPECT_EQ(tile.getParam(TILE_PARAM_EVENT_TIME).getType(), Var::TYPE_FLOAT);
    ASSERT_EQ(events().getCount(), 1);
    runFrames(3.0f);

    State::startTileCountDown(&tile, 1);  // already running at that level
    State::startTileCountDown(&tile, 2);  // a fall during a quarrel: faster, same time
    EXPECT_EQ(tile.getParam(TILE_PARAM_EVENT).getInt(), 2);
    EXPECT_EQ(time(), 3.0f);
    State::startTileCountDown(&tile, 1);
    EXPECT_EQ(tile.getParam(TILE_PARAM_EVENT).getInt(), 2);
    EXPECT_EQ(events().getCount(), 1);
}

// Adding a listed tile again and removing an unlisted one must both leave the list as it is.
TEST_F(TileCountDownTest, EventListKeepsOrderAndUpdatesFromTheLast) {
    SimTileData* world = SimTileData::getInstance();
    SimTile tiles[3];
    RecordingGround grounds[3];
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) {
        tiles[i].setGroundObject(&grounds[i]);
        world->addEventTile(&tiles[i]);
    }
    world->addEventTile(&tiles[1]);
    ASSERT_EQ(world->getEventList().getCount(), 3);
    world->removeEventTile(&tile);  // not in the list
    EXPECT_EQ(world->getEventList().getCount(), 3);

    // Tiles 0 and 2 show trouble that has ended; both leave the list in one pass.
    for (int i : {0, 2}) tiles[i].getParam(TILE_PARAM_FLOOR_LEVEL).setInt(3);
    tiles[1].getParam(TILE_PARAM_EVENT).setInt(1);
    // Two of three entries are removed while the list is being walked, and the middle one must
    // still get its update.
    world->onUpdate(kFrame);
    ASSERT_EQ(world->getEventList().getCount(), 1);
    EXPECT_EQ(world->getEventList().get(0), &tiles[1]);
    // Tiles 0 and 2 each ask once for a new picture as their level returns to 0, and tile 1 asks
    // once as it reaches level 1.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(grounds[i].files.size(), 1u) << i;

    world->addEventTile(&tiles[0]);
    world->addEventTile(&tiles[2]);
    // The list is now tile 1, tile 0, tile 2; taking out the middle one leaves 1 and 2 in the
    // order they were added.
    world->removeEventTile(&tiles[0]);
    ASSERT_EQ(world->getEventList().getCount(), 2);
    EXPECT_EQ(world->getEventList().get(0), &tiles[1]);
    EXPECT_EQ(world->getEventList().get(1), &tiles[2]);
}

}  // namespace
