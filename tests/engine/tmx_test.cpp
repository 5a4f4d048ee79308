/*
 * Loads the station map in five encodings and expects the same layers, tilesets and tile
 * rectangles from each source it checks. The expected cells are written out once as constants, and
 * the station tests read the zlib version through a shared fixture. Further tests cover the limits
 * on paths, parsing from memory, and a table of broken maps. For those, loading must give no map
 * and log one line that names the file and the problem.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/tmx/TMXMap.h"
#include "support/LogCapture.h"
#include "support/TMXFixtures.h"

using engine::Rect;
using engine::TMXFlipDiagonal;
using engine::TMXFlipHexRotate;
using engine::TMXFlipHorizontal;
using engine::TMXFlipVertical;
using engine::TMXMap;

namespace {

// The station that make_fixtures.py writes in every encoding: 4 x 3 cells, isometric.
const std::vector<std::uint32_t> kBackground = {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4};
// 0 marks an empty cell. The numbers are bare gids; the flips that the file stores in their high
// bits are expected apart, in the list below.
const std::vector<std::uint32_t> kGround = {1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 0, 2};
constexpr std::uint8_t H = TMXFlipHorizontal, V = TMXFlipVertical, D = TMXFlipDiagonal;
// clang-format off
const std::vector<std::uint8_t> kGroundFlips = {
    0,     H, 0, 0,
    V | D, 0, 0, H | V | D,
    0,     0, 0, TMXFlipHexRotate};
// clang-format on
const std::vector<std::uint32_t> kOverlay = {0, 0, 0, 0, 0, 9, 10, 0, 0, 0, 0, 0};
// Gids from 9 up belong to the second tileset, which holds 128 tiles, so 136 is its last one (9 +
// 127).
const std::vector<std::uint32_t> kFlag = {10, 10, 74, 136, 10, 130, 10, 0, 0, 9, 10, 75};

class TMXEncodingTest : public ::testing::TestWithParam<const char*> {};

TEST_P(TMXEncodingTest, EveryEncodingGivesTheSameStation) {
    LogCapture log;
    // The parameter is the middle of the file name: "csv" loads station_csv.tmx.
    const auto map = TMXMap::load(kTMXFixtures + "station_" + GetParam() + ".tmx");
    ASSERT_TRUE(map) << (log.lines.empty() ? "" : log.lines[0]);
    EXPECT_TRUE(log.lines.empty());

    EXPECT_EQ(map->orientation, engine::TMXOrientation::Isometric);
    EXPECT_EQ(map->columns, 4);
    EXPECT_EQ(map->rows, 3);
    EXPECT_EQ(map->tileWidth, 64);
    EXPECT_EQ(map->tileHeight, 32);

    // The object group and the image layer are skipped; the layer inside the group is kept.
    ASSERT_EQ(map->layers.size(), 4u);
    const char* names[] = {"bg", "ground", "overlay", "flag"};
    // Matches names by index, so both lists must keep the layer order of the file.
    const std::vector<std::uint32_t>* gids[] = {&kBackground, &kGround, &kOverlay, &kFlag};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(map->layers[i].name, names[i]);
        EXPECT_EQ(map->layers[i].width, 4);
        EXPECT_EQ(map->layers[i].height, 3);
        EXPECT_EQ(map->layers[i].gids, *gids[i]);
    }
    EXPECT_EQ(map->layer("ground")->flips, kGroundFlips);
    // A layer without flips still carries one zero per cell, 4 * 3 = 12, and not an empty list.
    EXPECT_EQ(map->layer("flag")->flips, std::vector<std::uint8_t>(12, 0));
}

INSTANTIATE_TEST_SUITE_P(AllEncodings, TMXEncodingTest,
                         ::testing::Values("csv", "base64", "zlib", "gzip", "xml"));

class TMXStationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        map = TMXMap::load(kTMXFixtures + "station_zlib.tmx");
        // A fatal failure in SetUp keeps the test body from running, so the tests below may use
        // map without checking it.
        ASSERT_TRUE(map);
    }
    std::unique_ptr<TMXMap> map;
};

TEST_F(TMXStationTest, LayersByNameCarryVisibilityOpacityAndOffsets) {
    const auto* bg = map->layer("bg");
    ASSERT_TRUE(bg);
    EXPECT_TRUE(bg->visible);
    EXPECT_FLOAT_EQ(bg->opacity, 0.5f);
    EXPECT_FLOAT_EQ(bg->offsetX, 4.0f);
    EXPECT_FLOAT_EQ(bg->offsetY, -8.0f);

    EXPECT_FALSE(map->layer("flag")->visible);
    EXPECT_FLOAT_EQ(map->layer("flag")->opacity, 1.0f);

    // The group's offset and opacity fold into the layer inside it.
    const auto* overlay = map->layer("overlay");
    ASSERT_TRUE(overlay);
    EXPECT_FLOAT_EQ(overlay->offsetX, 12.0f);
    EXPECT_FLOAT_EQ(overlay->offsetY, 6.0f);
    EXPECT_FLOAT_EQ(overlay->opacity, 0.25f);

    EXPECT_EQ(map->layer("markers"), nullptr);  // an object group, not a tile layer
    EXPECT_EQ(map->layer("sky"), nullptr);      // an image layer
    EXPECT_EQ(map->layer("nothing"), nullptr);

    // The column comes first, then the row, in row-major order: (3, 0) is entry 3 of kFlag and (3,
    // 2) is entry 2 * 4 + 3 = 11.
    EXPECT_EQ(map->layer("flag")->gidAt(3, 0), 136u);
    EXPECT_EQ(map->layer("flag")->gidAt(3, 2), 75u);
    // Column 4 does not exist. Without a check on each axis, the index would run on into the next
    // row and return its first gid, 10.
    EXPECT_EQ(map->layer("flag")->gidAt(4, 0), 0u);
    EXPECT_EQ(map->layer("flag")->gidAt(0, -1), 0u);
}

TEST_F(TMXStationTest, EmbeddedAndExternalTilesets) {
    ASSERT_EQ(map->tilesets.size(), 2u);
    const auto& ground = map->tilesets[0];
    EXPECT_EQ(ground.firstGid, 1u);
    EXPECT_EQ(ground.name, "ground");
    EXPECT_EQ(ground.source, "");
    EXPECT_EQ(ground.tileWidth, 64);
    EXPECT_EQ(ground.tileHeight, 32);
    EXPECT_EQ(ground.spacing, 2);
    EXPECT_EQ(ground.margin, 1);
    EXPECT_EQ(ground.columns, 4);
    EXPECT_EQ(ground.tileCount, 8);
    EXPECT_EQ(ground.imageSource, "ground.png");
    // The sizes agree with margin 1 and spacing 2: four columns need 1 + 4 * 64 + 3 * 2 + 1 = 264
    // pixels, two rows need 1 + 2 * 32 + 2 + 1 = 68.
    EXPECT_EQ(ground.imageWidth, 264);
    EXPECT_EQ(ground.imageHeight, 68);
    EXPECT_EQ(ground.tileOffsetX, 0);
    EXPECT_EQ(ground.tileOffsetY, 4);

    const auto& flags = map->tilesets[1];
    EXPECT_EQ(flags.firstGid, 9u);
    EXPECT_EQ(flags.name, "flags");
    // An external tileset records the file it came from; the embedded one above has an empty
    // source.
    EXPECT_EQ(flags.source, "flags.tsx");
    EXPECT_EQ(flags.columns, 16);
    EXPECT_EQ(flags.tileCount, 128);
    EXPECT_EQ(flags.imageSource, "flags.png");
    EXPECT_EQ(flags.imageWidth, 1024);

    // The first tileset owns gids 1 to 8 and the second 9 to 136 (9 + 128 - 1). Both ends of each
    // range are tried, as well as the numbers just outside.
    EXPECT_EQ(map->tilesetForGid(0), nullptr);
    EXPECT_EQ(map->tilesetForGid(1), &ground);
    EXPECT_EQ(map->tilesetForGid(8), &ground);
    EXPECT_EQ(map->tilesetForGid(8 | 0xE0000000u), &ground);  // flip bits do not change the owner
    EXPECT_EQ(map->tilesetForGid(9), &flags);
    EXPECT_EQ(map->tilesetForGid(136), &flags);
    EXPECT_EQ(map->tilesetForGid(137), nullptr);
}

TEST_F(TMXStationTest, TileRectanglesHonourMarginAndSpacing) {
    EXPECT_EQ(map->tileRect(1), Rect(1, 1, 64, 32));
    // Tiles sit 64 + 2 = 66 pixels apart, counted from the margin, so the fourth tile starts at x
    // = 199.
    EXPECT_EQ(map->tileRect(4), Rect(1 + 3 * 66, 1, 64, 32));
    // Gid 6 is local tile 5; with four columns that is column 1, row 1, at (67, 35).
    EXPECT_EQ(map->tileRect(6), Rect(1 + 66, 1 + 34, 64, 32));
    EXPECT_EQ(map->tileRect(6 | 0x80000000u), Rect(1 + 66, 1 + 34, 64, 32));
    // 26 - 9 = 17, and with 16 columns that is row 1, column 1. This tileset has neither margin
    // nor spacing.
    EXPECT_EQ(map->tileRect(9 + 17), Rect(64, 32, 64, 32));  // second row, second column of "flags"
    // Local tile 127 is 7 * 16 + 15, the last column of the eighth row.
    EXPECT_EQ(map->tileRect(136), Rect(15 * 64, 7 * 32, 64, 32));
    EXPECT_FALSE(map->tileRect(0).has_value());
    EXPECT_FALSE(map->tileRect(137).has_value());
}

TEST(TMXTilesetPaths, ParentFolderIsAllowedOnlyInsideTheAssetRoot) {
    const std::string map = kTMXFixtures + "bad/escaping_tileset.tmx";  // names "../flags.tsx"
    LogCapture log;
    // The second argument widens the permitted area. "../flags.tsx" leaves the map's own folder
    // but stays under the fixture root, so it loads.
    EXPECT_TRUE(TMXMap::load(map, kTMXFixtures));
    EXPECT_FALSE(TMXMap::load(map, kTMXFixtures + "bad"));
    // Even "/" as the root, which contains every path, does not make an absolute tileset path
    // acceptable.
    EXPECT_FALSE(TMXMap::load(kTMXFixtures + "bad/absolute_tileset.tmx", "/"));
    // Three loads but two lines: the one that succeeded must have logged nothing.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("leads outside the map's folder"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("leads outside the map's folder"), std::string::npos) << log.lines[1];
}

TEST(TMXParse, TextIsReadWithTilesetsFromTheGivenFolder) {
    const std::string text = readTMXFixture("station_csv.tmx");
    LogCapture log;
    const auto map = TMXMap::parse(text, "in memory", kTMXFixtures);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->layer("ground")->gids, kGround);

    // The same text fails with another folder, which shows that the external tileset is looked up
    // there. The count of one below also proves that the first parse was quiet.
    EXPECT_FALSE(TMXMap::parse(text, "in memory", kTMXFixtures + "no such folder"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "TMX \"in memory\": tileset \"flags.tsx\": the file does not exist (line 13)");
}

// The file is relative to the "bad" fixture folder. The problem is a part of the expected log
// line, not the whole line.
struct BrokenMap {
    const char* file;
    const char* problem;
};

class TMXBrokenMapTest : public ::testing::TestWithParam<BrokenMap> {};

TEST_P(TMXBrokenMapTest, GivesNoneAndOneLineNamingFileAndProblem) {
    const std::string path = kTMXFixtures + "bad/" + GetParam().file;
    LogCapture log;
    // No asset root is passed, so the map's own folder is the limit. That is why
    // escaping_tileset.tmx fails here but loads above with a wider root.
    EXPECT_FALSE(TMXMap::load(path));
    ASSERT_EQ(log.lines.size(), 1u);
    const std::string& line = log.lines[0];
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(line.rfind("TMX \"" + path + "\": ", 0), 0u) << line;
    EXPECT_NE(line.find(GetParam().problem), std::string::npos) << line;
}

// Several rows sit just past a limit: 4294967296 is 2^32, one more than 32 bits can hold; gid 137
// follows the last tile, 9 + 128 - 1 = 136; first gid 8 collides with a range that ends at 8. The
// 48 bytes of the bomb row are 12 cells of four bytes.
INSTANTIATE_TEST_SUITE_P(
    AllBrokenMaps, TMXBrokenMapTest,
    ::testing::Values(
        BrokenMap{"truncated.tmx", "not valid XML: "}, BrokenMap{"not_xml.tmx", "not valid XML: "},
        BrokenMap{"no_such_map.tmx", "the file does not exist"},
        BrokenMap{"wrong_length.tmx", "layer \"ground\": data has 11 cells, expected 12 (line 30)"},
        BrokenMap{"bad_base64.tmx", "layer \"ground\": bad base64"},
        BrokenMap{"zlib_bomb.tmx",
                  "layer \"ground\": zlib data unpacks to more than the 48 bytes of the layer"},
        BrokenMap{"missing_data.tmx", "layer \"ground\" has no <data>"},
        BrokenMap{"missing_tileset.tmx", "layer \"bg\": gid 1 at cell (0, 0) belongs to no tileset"},
        BrokenMap{"gid_beyond_tileset.tmx",
                  "layer \"ground\": gid 137 at cell (0, 0) is beyond tileset \"flags\" (128 tiles from "
                  "firstgid 9)"},
        BrokenMap{"csv_gid_overflow.tmx", "layer \"ground\": CSV has \"4294967296"},
        BrokenMap{"escaping_tileset.tmx",
                  "tileset \"../flags.tsx\": the path leads outside the map's folder"},
        BrokenMap{"absolute_tileset.tmx", "tileset \"/etc/passwd\": the path leads outside the map's folder"},
        BrokenMap{"absolute_image.tmx",
                  "tileset \"ground\": the image \"/usr/share/pixmaps/debian-logo.png\" leads outside the map's "
                  "folder (line 4)"},
        BrokenMap{"escaping_image.tmx",
                  "tileset \"ground\": the image \"../../outside.png\" leads outside the map's folder"},
        BrokenMap{"missing_tsx_file.tmx", "tileset \"nowhere.tsx\": the file does not exist"},
        BrokenMap{"overlapping_tilesets.tmx",
                  "tileset \"flags\" (firstgid 8) overlaps tileset \"ground\" (gids 1 to 8)"},
        BrokenMap{"zero_columns.tmx", "tileset \"ground\" has 0 columns"},
        BrokenMap{"hexagonal.tmx", "map orientation \"hexagonal\" is not supported"},
        BrokenMap{"zstd.tmx", "layer \"ground\": zstd compression is not supported"},
        BrokenMap{"infinite.tmx", "infinite maps are not supported"}),
    [](const ::testing::TestParamInfo<BrokenMap>& param) {
        std::string name = param.param.file;
        // Google Test allows only letters, digits and underscores in these names, so the extension
        // is dropped: "zstd.tmx" becomes "zstd". The names must also differ, so a file can be
        // listed only once.
        return name.substr(0, name.find('.'));
    });

}  // namespace
