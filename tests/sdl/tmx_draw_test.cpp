// Isometric TMX maps drawn by the map node: tiles where the grid puts them, placed by the map's
// position, anchor point and scale; layers by name with their visibility and opacity.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/cache/TextureCache.h"
#include "engine/tmx/TMXMap.h"
#include "engine/tmx/TMXTiledMap.h"
#include "support/CanvasTest.h"

using namespace engine;

namespace {

const std::string kMap = std::string(EKIMAE_FIXTURE_DIR) + "/iso/iso_3x3.tmx";
constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255};
constexpr Color4B kBackground{0, 0, 0, 255};

// The centre of cell (column, row) in the 3 × 3 map's own space (64 × 32 tiles).
Vec2 cellCentre(int column, int row) {
    return {96.0f + static_cast<float>(column - row) * 32.0f, 80.0f - static_cast<float>(column + row) * 16.0f};
}

class TMXDrawTest : public CanvasTest {
protected:
    Color4B at(const TMXTiledMap& map, int column, int row) {
        const Vec2 p = map.convertToWorldSpace(cellCentre(column, row));
        return pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

TEST_F(TMXDrawTest, TilesSitOnTheIsometricGrid) {
    openCanvas(240, 160);
    TMXTiledMap* map = TMXTiledMap::create(kMap);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getContentSize(), Size(192, 96));
    map->setAnchorPoint({0, 0});
    map->setPosition(20, 30);
    scene->addChild(map);
    frame();
    keepPicture("iso_3x3");

    const Color4B expected[3][3] = {{kRed, kGreen, kBlue}, {kBlue, kYellow, kRed}, {kRed, kGreen, kBlue}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(at(*map, column, row), expected[row][column]) << column << "," << row;
        }
    }
    // Outside the diamond: the corners of the map's rectangle stay empty.
    EXPECT_EQ(pixel(22, 32), kBackground);
    EXPECT_EQ(pixel(20 + 190, 30 + 94), kBackground);
    // The hidden "flag" layer (all red) is not drawn, but its cells can be read.
    ASSERT_NE(map->getLayer("flag"), nullptr);
    EXPECT_FALSE(map->getLayer("flag")->isVisible());
    EXPECT_EQ(map->getLayer("flag")->getTileGIDAt(2, 2), 1u);
    EXPECT_EQ(map->getLayer("floor")->getTileGIDAt(1, 1), 4u);
    EXPECT_EQ(map->getLayer("nothing"), nullptr);
}

TEST_F(TMXDrawTest, TheMapIsPlacedByItsAnchorPointAndScale) {
    openCanvas(240, 160);
    TMXTiledMap* map = TMXTiledMap::create(kMap);
    ASSERT_NE(map, nullptr);
    map->setAnchorPoint({0.5f, 0.5f});
    map->setPosition(120, 80);
    map->setScale(2);
    scene->addChild(map);
    frame();
    EXPECT_EQ(pixel(120, 80), kYellow);  // the middle cell on the map's position
    EXPECT_EQ(pixel(120 + 64, 80 + 32), kGreen);
    EXPECT_EQ(pixel(120, 80 + 64), kRed);
    EXPECT_EQ(at(*map, 0, 1), kBlue);

    // Half the layer's opacity over black halves the colour.
    map->getLayer("floor")->setOpacity(128);
    frame();
    EXPECT_NEAR(pixel(120, 80).r, 128, 2);
}

TEST_F(TMXDrawTest, OnlyTilesThatCanShowAreDrawn) {
    openCanvas(240, 160);
    TMXTiledMap* map = TMXTiledMap::create(kMap);
    ASSERT_NE(map, nullptr);
    map->setAnchorPoint({0, 0});
    map->setPosition(-150, 60);  // only the left part is on the canvas
    scene->addChild(map);
    frame();
    const int drawn = map->getLayer("floor")->getTilesDrawn();
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, 9);
}

TEST_F(TMXDrawTest, MapDataMadeInMemoryDrawsLikeItsFile) {
    openCanvas(240, 160);
    TMXTiledMap* map = TMXTiledMap::createWithMap(TMXMap::load(kMap), std::string(EKIMAE_FIXTURE_DIR) + "/iso");
    ASSERT_NE(map, nullptr);
    map->setAnchorPoint({0, 0});
    map->setPosition(20, 30);
    scene->addChild(map);
    frame();
    EXPECT_EQ(at(*map, 0, 0), kRed);
    EXPECT_EQ(at(*map, 1, 1), kYellow);
    EXPECT_EQ(TMXTiledMap::createWithMap(nullptr), nullptr);
}

TEST_F(TMXDrawTest, AMissingMapGivesNoneAndOneLogLine) {
    EXPECT_EQ(TMXTiledMap::create("no_such_map.tmx"), nullptr);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("no_such_map.tmx"), std::string::npos);
}

// An orthogonal map of 10 × 10 red tiles from a sheet whose next tile is blue, placed at a
// fractional position. Zoomed, the tiles must meet exactly: no background between two of them
// and nothing of the blue neighbour in the sheet.
TEST_F(TMXDrawTest, ZoomedTilesMeetWithoutSeamsOrBleeding) {
    openCanvas(200, 200);
    TextureCache::getInstance()->addTexture(
        "seam_sheet.png", picture(16, 8, [](int x, int) { return x < 8 ? kRed : kBlue; }));
    for (const float zoom : {1.5f, 0.7f}) {
        auto data = std::make_unique<TMXMap>();
        data->columns = data->rows = 10;
        data->tileWidth = data->tileHeight = 8;
        TMXTileset sheet;
        sheet.firstGid = 1;
        sheet.name = "sheet";
        sheet.tileWidth = sheet.tileHeight = 8;
        sheet.columns = 2;
        sheet.tileCount = 2;
        sheet.imageSource = "seam_sheet.png";
        data->tilesets.push_back(sheet);
        TMXLayerData layer;
        layer.name = "ground";
        layer.width = layer.height = 10;
        layer.gids.assign(100, 1);
        layer.flips.assign(100, 0);
        data->layers.push_back(std::move(layer));
        TMXTiledMap* map = TMXTiledMap::createWithMap(std::move(data));
        ASSERT_NE(map, nullptr);
        map->setAnchorPoint({0, 0});
        map->setPosition(5.3f, 7.6f);
        map->setScale(zoom);
        scene->removeAllChildren();
        scene->addChild(map);
        frame();
        keepPicture("seams_" + std::to_string(zoom));

        const float size = 80.0f * zoom;
        int checked = 0;
        for (int y = static_cast<int>(std::ceil(7.6f)) + 1; y < static_cast<int>(7.6f + size) - 1; ++y) {
            for (int x = static_cast<int>(std::ceil(5.3f)) + 1; x < static_cast<int>(5.3f + size) - 1; ++x) {
                ASSERT_EQ(pixel(x, y), kRed) << "zoom " << zoom << " at " << x << "," << y;
                ++checked;
            }
        }
        EXPECT_GT(checked, 1000);
    }
}

// Older tilesets give neither their columns nor their picture's size: the loaded sheet tells.
TEST_F(TMXDrawTest, ATilesetWithoutColumnsTakesThemFromItsPicture) {
    openCanvas(64, 64);
    TextureCache::getInstance()->addTexture(
        "old_sheet.png", picture(16, 8, [](int x, int) { return x < 8 ? kRed : kBlue; }));
    auto data = std::make_unique<TMXMap>();
    data->columns = 2;
    data->rows = 1;
    data->tileWidth = data->tileHeight = 8;
    TMXTileset sheet;
    sheet.firstGid = 1;
    sheet.tileWidth = sheet.tileHeight = 8;
    sheet.imageSource = "old_sheet.png";
    data->tilesets.push_back(sheet);
    TMXLayerData layer;
    layer.width = 2;
    layer.height = 1;
    layer.gids = {2, 1};
    layer.flips = {0, 0};
    data->layers.push_back(std::move(layer));
    TMXTiledMap* map = TMXTiledMap::createWithMap(std::move(data));
    ASSERT_NE(map, nullptr);
    map->setAnchorPoint({0, 0});
    scene->addChild(map);
    frame();
    EXPECT_EQ(pixel(4, 4), kBlue);
    EXPECT_EQ(pixel(12, 4), kRed);
}

}  // namespace
