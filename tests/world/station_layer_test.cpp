/*
 * Drives the station layer frame by frame and checks floor changes, zoom, panning, taps, ground
 * pictures and passenger sprites. A shared fixture starts a scene with one layer, and the station
 * tests build floors of 6 × 6 cells on it. Touches are queued for a coming frame, frames are run,
 * and only then is the state read back, so the input must be queued before the run that delivers
 * it. Trouble is set and read on the tiles of the SimTileData singleton, while the layer and
 * ObjectManager are each told the target floor separately. The GameSprite tests need no station
 * and empty the shared caches themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/input/DesktopInput.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/testing/HeadlessRunner.h"
#include "sim/CharaObject.h"
#include "sim/SimAnimation.h"
#include "sim/StateMove.h"
#include "support/StationTest.h"
#include "world/GameSprite.h"
#include "world/GameSpriteLayer.h"
#include "world/GroundObject.h"
#include "world/SimTile.h"
#include "world/StationBuild.h"
#include "world/TileEvent.h"

using engine::HeadlessRunner;

namespace {

// Every cell of a 6 × 6 floor with one code.
std::vector<std::vector<int>> filled(int code) { return std::vector<std::vector<int>>(6, std::vector<int>(6, code)); }

// Fixture for the tests that need a layer in a running scene. SetUp leaves the layer empty; a test
// calls buildStation once with its number of floors before it touches tiles, bands or the camera.
class StationLayerTest : public StationTest {
protected:
    // The base class prepares first, then the scene starts and takes the layer. The frame run at
    // the end means that some frames have already passed when a test begins, so gestures are timed
    // with frame() and not with fixed numbers.
    void SetUp() override {
        StationTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        layer = GameSpriteLayer::create();
        scene->addChild(layer);
        // The owner's update reads the gesture records before drawing wipes them.
        scene->schedule([this](float dt) { layer->onUpdate(dt); }, "update");
        runner.run(1);
    }

    // Builds the floors as a scene does (tile graph, projection, ground objects), showing `shown`.
    void buildStation(int floorCount, int shown) {
        // Only floor 0 gets a "bg" layer, the one the floor-change test expects to be hidden once
        // the view leaves floor 0. Each map is handed to the layer under its own floor index.
        for (int f = 0; f < floorCount; ++f) {
            if (f == 0) {
                floors.add(floorMap({{"flag", filled(1)}, {"ground", filled(2)}, {"bg", filled(1)}}));
            } else {
                floors.add(floorMap({{"flag", filled(1)}, {"ground", filled(2)}}));
            }
            layer->addTileMap(floors.get(f), f, StationBuild::kStationSheet);
        }
        // Computed once all floors are in the list, then given to the layer, the tile graph and
        // ObjectManager alike, so that the three agree on which cells exist.
        const Vector3 size = StationBuild::worldSize(floors);
        layer->createWorld(size);
        layer->setTargetFloor(shown);
        // ASSERT_TRUE can only stand in a function that returns void, so this helper reports
        // failure through the test framework and has no result to check.
        ASSERT_TRUE(StationBuild::buildTileGraph(floors, size));
        StationBuild::setUpProjection(*floors.get(0));
        ObjectManager::getInstance()->createWorld(size);
        ObjectManager::getInstance()->setLayer(layer);
        // Comes after setLayer, because ground sprites are placed in the bands of the layer that
        // ObjectManager was given.
        StationBuild::createGroundObjects(floors);
        // ObjectManager has a target floor of its own, which decides how faint the ground pictures
        // are. It must match the floor given to the layer above, or the ground would be faded for
        // a floor other than the one shown.
        ObjectManager::getInstance()->setTargetFloor(shown);
        runner.run(1);
    }
    // Number of the next frame to run. With 7 frames run it gives 8, so a gesture queued for
    // frame() begins with the very next run(1), and frame() + 1 is the one after.
    int frame() const { return runner.framesRun() + 1; }

    // The fixture keeps plain pointers to the scene and layer and does not delete them.
    engine::Scene* scene = nullptr;
    GameSpriteLayer* layer = nullptr;
    AArray<TMXObject*> floors;
    HeadlessRunner runner;
};

// Each frame covers half of the remaining way: from 0 to 1 that is 0.5, 0.75, 0.875, 0.9375. A
// further half step would give 0.96875, but the fifth frame lands on 1 exactly, so the movement
// ends instead of creeping on.
TEST_F(StationLayerTest, ChangingFloorHalvesTheDistanceEachFrameAndSnapsOnTheFifth) {
    buildStation(2, 0);
    engine::TMXLayer* bg = floors.get(0)->getLayer("bg");
    EXPECT_TRUE(bg->isVisible());
    layer->moveTargetFloor(1);
    std::vector<float> shown;
    std::vector<int> grey;
    for (int i = 0; i < 5; ++i) {
        runner.run(1);
        shown.push_back(layer->getDisplayedFloor());
        grey.push_back(layer->getBackdrop()->getColor().r);
        // The backdrop layer of floor 0 must be gone from the first frame of the move, not only on
        // arrival.
        if (i == 0) {
            EXPECT_FALSE(bg->isVisible());
        }
    }
    // Exact comparison of floats works here because halves, quarters, eighths and sixteenths have
    // exact binary values.
    EXPECT_EQ(shown, (std::vector<float>{0.5f, 0.75f, 0.875f, 0.9375f, 1.0f}));
    // The greys follow 222 - 111 × displayed floor, cut to a whole number: at 0.5 this is 166.5,
    // hence 166, and at floor 1 it is 111.
    EXPECT_EQ(grey, (std::vector<int>{166, 138, 124, 117, 111}));
    // Floor 0's bands now stand 80 points below, floor 1's in place.
    EXPECT_FLOAT_EQ(layer->getBand(0, 0)->getPosition().y, -80.0f);
    EXPECT_FLOAT_EQ(layer->getBand(1, 1)->getPosition().y, 0.0f);
}

// Covers both ways of zooming: the eased move to a target scale and the direct change by two
// fingers, which must not pass the upper limit of 4.
TEST_F(StationLayerTest, ZoomEasesHalfwayUntilCloseThenSnapsAndPinchesStayInRange) {
    buildStation(1, 0);
    layer->setScale(1.0f);
    layer->moveTargetScale(1.15f);
    runner.run(1);
    // Half of the way from 1.0 to 1.15 is 0.075. Another half step would give 1.1125, but the rest
    // is small enough for the second frame to jump to the target.
    EXPECT_NEAR(layer->getScale(), 1.075f, 1e-6);
    runner.run(1);
    EXPECT_FLOAT_EQ(layer->getScale(), 1.15f);

    // Two fingers 90 points further apart at scale 2: a tenth more.
    layer->setScale(2.0f);
    // Taken once, so the later events at f + 2 and f + 3 continue the same two touches. The first
    // run(2) plays f and f + 1, the second plays the other two.
    const int f = frame();
    runner.touches(f, HeadlessRunner::Phase::Began, {{1, {100, 600}}, {2, {300, 600}}});
    runner.touches(f + 1, HeadlessRunner::Phase::Moved, {{1, {55, 600}}, {2, {345, 600}}});
    runner.run(2);
    // The fingers go from 200 to 290 points apart. Those 90 points over 900 give the factor 1.1,
    // and 2.0 × 1.1 = 2.2.
    EXPECT_NEAR(layer->getScale(), 2.2f, 1e-5);

    // The scale is set to the limit in the middle of the pinch. The fingers spread by another 90
    // points, from 290 to 380, which would give 4.4 if the scale were not held at 4.
    layer->setScale(4.0f);
    runner.touches(f + 2, HeadlessRunner::Phase::Moved, {{1, {10, 600}}, {2, {390, 600}}});
    runner.touches(f + 3, HeadlessRunner::Phase::Ended, {{1, {10, 600}}, {2, {390, 600}}});
    runner.run(2);
    EXPECT_FLOAT_EQ(layer->getScale(), 4.0f);
}

// Mouse input goes straight to the desktop dispatcher with no frame number, so one run(1) after
// the calls is enough for the layer to act on it.
TEST_F(StationLayerTest, OnTheDesktopAWheelNotchZoomsLikeASpreadOfThirtyPointsAndARightDragPans) {
    buildStation(1, 0);
    engine::DesktopInputDispatcher* desktop = engine::Director::getInstance()->getDesktopInput();
    layer->setScale(1.0f);
    desktop->mouseWheel(1.0f, {100, 100});
    runner.run(1);
    // One notch counts as 30 points of spread, and 30 over 900 added to scale 1 gives about 1.033,
    // by the same measure as the pinch of two fingers.
    EXPECT_NEAR(layer->getScale(), 1.0f + 30.0f / 900.0f, 1e-6);
    desktop->mouseWheel(-1.0f, {100, 100});
    runner.run(1);
    EXPECT_LT(layer->getScale(), 1.0f + 30.0f / 900.0f);

    // Low on the screen too: the control strip is for fingers.
    const Vector2 before = layer->getCamera();
    desktop->mouseButtonDown(engine::MouseButton::Right, {300, 100});
    desktop->mouseDragged(engine::MouseButton::Right, {340, 100}, {40, 0});
    desktop->mouseButtonUp(engine::MouseButton::Right, {340, 100});
    // Press, drag and release all arrive before this single frame, and the drag must still pan.
    runner.run(1);
    EXPECT_NE(layer->getCamera().x, before.x);
}

// The same finger drag at height 250 is tried under both display types: it pans with type 1 and is
// ignored with type 2. The camera is read anew in each round, since the first round moves it.
TEST_F(StationLayerTest, ADragLowOnTheScreenPansOnlyWhereTheControlStripIsLow) {
    buildStation(1, 0);
    for (int displayType : {1, 2}) {
        Lib::Device::getInstance()->displayType = displayType;
        const Vector2 before = layer->getCamera();
        // The drag takes 2 frames and 4 are run, so the finger is up again before the camera is
        // compared and before the next round starts.
        runner.drag(frame(), {300, 250}, {340, 250}, 2);
        runner.run(4);
        const bool panned = layer->getCamera().x != before.x || layer->getCamera().y != before.y;
        EXPECT_EQ(panned, displayType == 1) << "display type " << displayType;
    }
}

// Puts trouble on every tile of three floors, so a stray clear anywhere shows up in the counts.
// The drag must leave all of it alone, and the tap must remove exactly one.
TEST_F(StationLayerTest, AReleaseAfterADragClearsNothingAndATapOnlyWhatIsDrawnUnderTheFinger) {
    buildStation(3, 0);
    SimTileData* tiles = SimTileData::getInstance();
    // Counts the tiles of one floor that have an event running, from 0 to 36. getTile takes
    // column, floor, row, in that order.
    auto troubled = [&](int floor) {
        int n = 0;
        for (int c = 0; c < 6; ++c) {
            for (int r = 0; r < 6; ++r) n += tiles->getTile(c, floor, r)->getParam(TILE_PARAM_EVENT).getInt() != 0;
        }
        return n;
    };
    for (int f = 0; f < 3; ++f) {
        for (int c = 0; c < 6; ++c) {
            for (int r = 0; r < 6; ++r) State::startTileCountDown(tiles->getTile(c, f, r), 1);
        }
    }
    runner.drag(frame(), {320, 600}, {330, 610}, 3);
    runner.run(6);
    // Two floors of 36 tiles make 72, so neither the drag nor lifting the finger cleared anything
    // on the floors within reach of a tap.
    EXPECT_EQ(troubled(0) + troubled(1), 72);

    // The middle of the screen shows floor 0's middle, and floor 1, drawn 80 points higher, has a
    // cell there too: one tap clears one tile, of the shown floor; floor 2 is out of reach.
    runner.tap(frame(), {320, 568});
    runner.run(3);
    // With floors 0 and 1 both troubled under the finger, the shown floor wins: 36 - 1 = 35 there
    // and the full 36 on the floors above.
    EXPECT_EQ(troubled(0), 35);
    EXPECT_EQ(troubled(1), 36);
    EXPECT_EQ(troubled(2), 36);
}

// The drawn diamond of cell (c, r) has its top vertex at the cell point and its middle at
// (c + 1/2, r + 1/2): a tap anywhere inside it clears that cell, whichever neighbours are troubled.
TEST_F(StationLayerTest, ATapAnywhereInsideATroubledDiamondClearsThatTile) {
    buildStation(4, 0);
    SimTileData* tiles = SimTileData::getInstance();
    struct Case {
        int shown;
        float zoom;
        Vector2 camera;
        int floor, column, row;
    };
    // The cases aim at the shown floor or the one directly above it, the two a tap can reach, at
    // several zooms and camera places. Column and row include cells on the map's edge, such as (5,
    // 5) and (3, 0).
    const Case cases[] = {
        {0, 1.0f, {3, 3}, 0, 4, 5}, {0, 1.5f, {3, 3}, 0, 1, 2}, {0, 2.5f, {3, 3}, 0, 3, 3},
        {0, 1.0f, {1, 4}, 1, 5, 5}, {1, 1.0f, {3, 3}, 1, 2, 3}, {1, 1.5f, {2, 1}, 2, 0, 4},
        {2, 0.7f, {4, 4}, 2, 3, 0}, {2, 2.0f, {3, 3}, 3, 3, 3}, {3, 1.5f, {5, 2}, 3, 5, 1},
    };
    // Used for both directions inside the cell, which makes 25 taps per case. 0.05 and 0.95 lie
    // close to the diamond's edges, where a rounding mistake would pick a neighbour.
    const float inside[] = {0.05f, 0.2f, 0.5f, 0.8f, 0.95f};
    for (const Case& c : cases) {
        layer->setTargetFloor(c.shown);
        layer->setScale(c.zoom);
        layer->setPosition(engine::Vec2(c.camera.x, c.camera.y));
        for (float u : inside) {
            for (float v : inside) {
                SCOPED_TRACE(testing::Message() << "shown " << c.shown << ", zoom " << c.zoom << ", camera "
                                                << c.camera.x << "/" << c.camera.y << ", tile " << c.floor << "/"
                                                << c.column << "/" << c.row << " at " << u << ", " << v);
                // The whole floor is troubled again for each tap, so every neighbour is a possible
                // wrong answer.
                for (int col = 0; col < 6; ++col) {
                    for (int r = 0; r < 6; ++r) State::startTileCountDown(tiles->getTile(col, c.floor, r), 1);
                }
                runner.run(2);
                Vector3 drawn;
                // The height passed is 0 even for upper floors, because the band of the floor
                // already carries its vertical offset. Adding the floor here as well would count
                // it twice.
                QuarterViewManager::getInstance()->calc(drawn, Vector3(c.column + u, 0, c.row + v));
                runner.tap(frame(), layer->getBand(c.floor, 0)->convertToWorldSpace({drawn.x, drawn.y}));
                runner.run(3);
                for (int col = 0; col < 6; ++col) {
                    for (int r = 0; r < 6; ++r) {
                        SimTile* tile = tiles->getTile(col, c.floor, r);
                        // Exactly the aimed cell must be free of its event, and each of the other
                        // 35 must still have one. Clearing them all afterwards gives the next tap
                        // a fresh start.
                        EXPECT_EQ(tile->getParam(TILE_PARAM_EVENT).getInt() == 0, col == c.column && r == c.row)
                            << col << ", " << r;
                        State::clearEvent(tile);
                    }
                }
            }
        }
    }
}

// Players tap the passengers in trouble, whose pictures stand over their tile, or just beside a
// troubled tile: the nearest trouble within a few points is cleared, and nothing far from any.
TEST_F(StationLayerTest, ATapOnATroubledPassengerOrJustBesideATroubledTileClearsTheNearest) {
    // Loaded before any passenger exists, since the test measures the pictures they show while
    // quarrelling.
    SimAnimation::load();
    buildStation(2, 0);
    SimTileData* tiles = SimTileData::getInstance();
    QuarterViewManager* view = QuarterViewManager::getInstance();
    // Screen point of a place on a floor, in cells with fractions: (2.2, 2.2) lies inside cell (2,
    // 2). It follows the current zoom and camera, so it must be called after those are set.
    auto screenOf = [&](int floor, float column, float row) {
        Vector3 drawn;
        view->calc(drawn, Vector3(column, 0, row));
        return layer->getBand(floor, 0)->convertToWorldSpace({drawn.x, drawn.y});
    };
    for (int shown : {0, 1}) {
        for (float zoom : {0.5f, 1.0f, 1.5f, 3.0f}) {
            SCOPED_TRACE(testing::Message() << "floor " << shown << ", zoom " << zoom);
            layer->setTargetFloor(shown);
            layer->setScale(zoom);
            layer->setPosition(engine::Vec2(3, 3));
            // A quarrel on (3, 3), whose pair stands about its middle; (2, 2) behind it is troubled too.
            CharaObject* pair[2] = {CharaObject::create(layer), CharaObject::create(layer)};
            for (int i = 0; i < 2; ++i) {
                // The two stand 0.2 apart, at columns 2.9 and 3.1, so their pictures overlap and a
                // tap may hit either one.
                pair[i]->setPosition(Vector3(2.9f + 0.2f * i, static_cast<float>(shown), 3.0f));
                pair[i]->param(CHARA_PARAM_FLOOR).setInt(shown);
                State::setCurrentTile(pair[i]);
                layer->addSprite(pair[i]->getSprite(), shown, 0);
            }
            // Each must know the other before the state changes to "angry", as a quarrel is
            // between partners.
            pair[0]->param(CHARA_PARAM_HIT_PARTNER).setPointer(pair[1]);
            pair[1]->param(CHARA_PARAM_HIT_PARTNER).setPointer(pair[0]);
            SimTile* quarrel = tiles->getTile(3, shown, 3);
            SimTile* behind = tiles->getTile(2, shown, 2);
            SimTile* apart = tiles->getTile(5, shown, 3);  // one cell between it and the quarrel
            // Restores all three troubles before a tap. The quarrel tile gets its event through
            // the "angry" state of the pair, the other two directly. The frames run at the end let
            // pictures and drawing order settle before anything is measured or tapped.
            auto troubleAgain = [&] {
                for (CharaObject* c : pair) State::changeState(c, "angry");
                State::startTileCountDown(behind, 1);
                State::startTileCountDown(apart, 1);
                for (CharaObject* c : pair) c->setZOrder();
                runner.run(2);
            };
            // Taps once and returns the tile that lost its event, or null when none did. Should
            // more than one be cleared, the count check fails, so the returned tile is never
            // ambiguous in a passing test.
            auto tapClears = [&](const engine::Vec2& finger) {
                runner.tap(frame(), finger);
                runner.run(3);
                SimTile* cleared = nullptr;
                int count = 0;
                for (SimTile* t : {quarrel, behind, apart}) {
                    if (t->getParam(TILE_PARAM_EVENT).getInt() == 0) {
                        cleared = t;
                        ++count;
                    }
                }
                EXPECT_LE(count, 1) << "one tap, one tile";
                return cleared;
            };
            for (int i = 0; i < 2; ++i) {
                troubleAgain();  // the pair's pictures are those of the quarrel from now on
                // The box is in the coordinates of the sprite's parent, the band, so the band also
                // converts its corners to the screen.
                const engine::Rect box = pair[i]->getSprite()->getBoundingBox();
                const engine::Node* band = layer->getBand(shown, 0);
                const engine::Vec2 low = band->convertToWorldSpace({box.minX(), box.minY()});
                const engine::Vec2 high = band->convertToWorldSpace({box.maxX(), box.maxY()});
                // Guards the taps below: with a missing or tiny picture, head, middle and feet
                // would be nearly the same point. At zoom 0.5 the picture must be more than 10
                // points high.
                ASSERT_GT(high.y - low.y, 20.0f * zoom) << "a passenger's picture";
                // The head, the middle and the feet of each; the head stands over the tile behind.
                for (float up : {0.9f, 0.5f, 0.1f}) {
                    SCOPED_TRACE(testing::Message() << "passenger " << i << " at " << up);
                    troubleAgain();
                    EXPECT_EQ(tapClears({(low.x + high.x) / 2, low.y + (high.y - low.y) * up}), quarrel);
                }
            }
            // The tile behind, where no picture stands; then on the cell between the quarrel and
            // the tile apart from it, just beside either. Zoomed out, both are in reach from
            // anywhere on that cell: the nearer wins.
            troubleAgain();
            EXPECT_EQ(tapClears(screenOf(shown, 2.2f, 2.2f)), behind);
            // The cell between spans columns 4 to 5. At 4.1 the quarrel's edge is 0.1 away and the
            // other tile's 0.9. The points nearer the middle, 4.3 and 4.7, are tried only at zoom
            // 0.5, where a cell is small enough on the screen for them to be within reach.
            const std::vector<float> between = zoom <= 0.5f ? std::vector<float>{4.1f, 4.3f, 4.7f, 4.9f}
                                                            : std::vector<float>{4.1f, 4.9f};
            for (float column : between) {
                troubleAgain();
                EXPECT_EQ(tapClears(screenOf(shown, column, 3.5f)), column < 4.5f ? quarrel : apart) << column;
            }
            // Far from any trouble.
            troubleAgain();
            EXPECT_EQ(tapClears(screenOf(shown, 0.5f, 5.5f)), nullptr);
            for (SimTile* t : {quarrel, behind, apart}) State::clearEvent(t);
            // Passengers are deleted by the test, which also takes their sprites out of the band.
            // Left in place, they would be drawn under the taps of the next round.
            for (CharaObject* c : pair) delete c;
        }
    }
}

// Sprite 0 is the upper picture and sprite 1 the lower. Off the target floor the upper one is
// drawn at half opacity, 127 of 255, and the lower one is hidden; on the target floor both are
// full.
TEST_F(StationLayerTest, GroundOnAnotherFloorIsFaintWithoutItsLowerPicture) {
    buildStation(2, 0);
    ObjectManager* objects = ObjectManager::getInstance();
    GroundObject* upstairs = nullptr;
    for (int i = 0; i < objects->getGroundObjectCount(); ++i) {
        // Any ground object at height 1 will do; the loop keeps the last one found.
        if (objects->getGroundObject(i)->getPosition().y == 1.0f) upstairs = objects->getGroundObject(i);
    }
    ASSERT_NE(upstairs, nullptr);
    ASSERT_TRUE(upstairs->getSprite(0) && upstairs->getSprite(1));
    EXPECT_EQ(upstairs->getSprite(0)->getOpacity(), 127);
    EXPECT_FALSE(upstairs->getSprite(1)->isVisible());
    objects->setTargetFloor(1);
    EXPECT_EQ(upstairs->getSprite(0)->getOpacity(), 255);
    EXPECT_TRUE(upstairs->getSprite(1)->isVisible());
    EXPECT_EQ(upstairs->getSprite(1)->getOpacity(), 255);

    // A locked floor (the title demo) ignores floor changes.
    (*GlobalParam::getInstance())[GLOBAL_PARAM_FLOOR_LOCK].setInt(1);
    objects->setTargetFloor(0);
    EXPECT_EQ(objects->getTargetFloor(), 1);
    // The refused change must leave the pictures alone too, not only the floor number.
    EXPECT_EQ(upstairs->getSprite(0)->getOpacity(), 255);
}

// An empty file name creates a ground object without that picture. Changing slot 0 later has to
// create the sprite, put it in the right band and give it the anchor of a plain floor, height
// 1.02.
TEST_F(StationLayerTest, AGroundPictureThatWasAbsentIsSimplyAddedWhereAPlainFloorSits) {
    buildStation(1, 0);
    GroundObject* ground = GroundObject::create("", "base_lower.png");
    ObjectManager::getInstance()->addGroundObject(ground, 2, 0, 3);
    ASSERT_EQ(ground->getSprite(0), nullptr);
    ObjectManager::getInstance()->changeGroundSprite(ground, "base_upper2.png", 0);
    ASSERT_NE(ground->getSprite(0), nullptr);
    EXPECT_EQ(ground->getSprite(0)->getParent(), layer->getBand(0, 0));
    EXPECT_FLOAT_EQ(ground->getSprite(0)->getAnchorPoint().y, 1.02f);
    // The slot is also the band index: upper pictures go to band 0 of the floor and lower ones to
    // band 1.
    EXPECT_EQ(ground->getSprite(1)->getParent(), layer->getBand(0, 1));
}

// The allowed range is the map plus 3 cells on each side: for 6 cells, -3 to 9. It must hold for
// finger drags, mouse drags and glides alike.
TEST_F(StationLayerTest, TheCameraStaysWithinAFewTilesOfTheMapAfterDragsAndGlidesFarOutside) {
    buildStation(1, 0);  // 6 × 6 cells
    auto expectNearTheMap = [&](const char* after) {
        const Vector2 camera = layer->getCamera();
        EXPECT_TRUE(camera.x >= -3.0f && camera.x <= 9.0f && camera.y >= -3.0f && camera.y <= 9.0f)
            << after << ": camera at " << camera.x << ", " << camera.y;
    };
    for (const engine::Vec2 direction : {engine::Vec2(1, 0), engine::Vec2(-1, 1), engine::Vec2(0, -1)}) {
        for (int i = 0; i < 5; ++i) {
            // Each drag covers 3000 points or more over 10 frames, far beyond the map, and is
            // repeated five times so that small overshoots would add up. The 3 extra frames let
            // the release be handled.
            runner.drag(frame(), {320, 700}, engine::Vec2(320, 700) + direction * 3000.0f, 10);
            runner.run(13);
        }
        expectNearTheMap("long drags");
    }
    engine::DesktopInputDispatcher* desktop = engine::Director::getInstance()->getDesktopInput();
    desktop->mouseDragged(engine::MouseButton::Middle, {320, 700}, {-90000, 50000});
    runner.run(1);
    expectNearTheMap("a mouse drag");

    // A glide toward a point far outside comes to rest at the edge.
    layer->moveTargetPosition(Vector3(500, 0, -500));
    // The layer refuses touches while it glides, so being touchable again marks the end. The limit
    // of 200 frames keeps a glide that never ends from hanging the test.
    EXPECT_TRUE(runner.runUntil([&] { return layer->isTouchable(); }, 200));
    EXPECT_FLOAT_EQ(layer->getCamera().x, 9.0f);
    // The camera's y is the world's z: the target z of -500 stops at -3, as the target x of 500
    // stops at 9.
    EXPECT_FLOAT_EQ(layer->getCamera().y, -3.0f);
}

// The anchor is a fraction of the height: 16 of 48 pixels is 1/3. A file that cannot be found
// gives null instead of an empty sprite.
TEST(GameSpriteTest, APictureIsAnchoredSixteenPixelsAboveItsBottomEdge) {
    engine::TextureCache::getInstance()->addTexture(
        "sixty_four_by_forty_eight.png",
        engine::Texture::createWithPixels(64, 48, std::vector<std::uint8_t>(64 * 48 * 4, 255), "test"));
    GameSprite* sprite = GameSprite::create("sixty_four_by_forty_eight.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(sprite->getAnchorPoint().y, 1.0f / 3.0f);
    EXPECT_EQ(GameSprite::create("no_such_picture.png"), nullptr);
    // No fixture cleans up after a plain TEST, so the pool is emptied and the texture cache
    // destroyed here to keep the added picture out of later tests.
    engine::AutoreleasePool::current().clear();
    engine::TextureCache::destroyInstance();
}

// A width or height that is not a number, infinite, huge or negative must give null and one log
// line. The line break in the name has to appear escaped, so that a name cannot split the log
// line.
TEST(GameSpriteTest, AFrameWhoseSizeIsNotAPixelSizeIsRefusedNamingIt) {
    engine::Texture* texture =
        engine::Texture::createWithPixels(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255), "test");
    const float sizes[][2] = {{NAN, 8}, {8, INFINITY}, {1e30f, 8}, {8, -4}};  // the frame's rectangle
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size[0] << " x " << size[1]);
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, size[0], size[1])),
            "broken\nframe.png");
        // Created anew in each round, so the count of one line belongs to this size alone.
        engine::LogCapture log;
        EXPECT_EQ(GameSprite::create("broken\nframe.png"), nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("sprite \"broken\\x0aframe.png\": the picture size"), std::string::npos)
            << log.lines[0];
    }
    engine::AutoreleasePool::current().clear();
    engine::SpriteFrameCache::destroyInstance();
}

}  // namespace

namespace {

// A passenger that changed floor part-way up a slope is drawn in the band of the floor it reached
// while it still stands below it: removing it takes the sprite from where it is drawn.
TEST_F(StationLayerTest, ARemovedPassengerLeavesTheBandItIsDrawnIn) {
    buildStation(2, 0);
    CharaObject* c = CharaObject::create(layer);
    // Height 0.8 is still below floor 1, yet the sprite is put in floor 1's band. A removal that
    // worked out the band from the height would look on floor 0 and miss it.
    c->setPosition(Vector3(2, 0.8f, 2));
    engine::Node* band = layer->getBand(1, 0);
    const size_t before = band->getChildrenCount();
    layer->addSprite(c->getSprite(), 1, 0);
    ASSERT_EQ(band->getChildrenCount(), before + 1);
    delete c;
    EXPECT_EQ(band->getChildrenCount(), before);
}

}  // namespace

namespace {

// Follows the number of nodes in the effect band: each passenger in an incident adds one caption,
// so the two states add two. Leaving the state takes one away, and deleting the other passenger
// takes the last.
TEST_F(StationLayerTest, AnIncidentsCaptionStaysOverThePairUntilItEndsOrThePassengerGoes) {
    buildStation(1, 0);
    CharaObject* a = CharaObject::create(layer);
    CharaObject* b = CharaObject::create(layer);
    a->setPosition(Vector3(2, 0, 2));
    b->setPosition(Vector3(2.2f, 0, 2));
    for (CharaObject* c : {a, b}) State::setCurrentTile(c);
    a->param(CHARA_PARAM_HIT_PARTNER).setPointer(b);
    b->param(CHARA_PARAM_HIT_PARTNER).setPointer(a);
    engine::Node* effects = layer->getEffectBand(0);
    const size_t before = effects->getChildrenCount();
    State::changeState(a, "angry");
    State::changeState(b, "slip");
    EXPECT_EQ(effects->getChildrenCount(), before + 2);
    State::changeState(b, "walk");  // the tap's way back
    EXPECT_EQ(effects->getChildrenCount(), before + 1);
    delete a;  // removed in the middle of its quarrel
    EXPECT_EQ(effects->getChildrenCount(), before);
    // The survivor must not keep a pointer to the deleted passenger, since later state changes
    // could follow it.
    EXPECT_EQ(b->param(CHARA_PARAM_HIT_PARTNER).getPointer<CharaObject>(), nullptr);
    delete b;
}

}  // namespace
