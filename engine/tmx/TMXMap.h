#pragma once
// A Tiled map (TMX) as data: the grid, the tilesets and the tile layers, ready for a drawing node.
//
// Loading either succeeds completely or yields none plus one log line naming the file and the
// problem; a map that loads is consistent: every layer has columns × rows cells, tilesets ascend
// without overlapping, and every non-zero gid belongs to a tile of a tileset.
// Object groups, image layers and properties are skipped; tile layers inside groups are kept
// (by name, like any other) with the group's offset, opacity and visibility folded in.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

enum class TMXOrientation { Orthogonal, Isometric };

// Flip bits of a cell: Tiled's top four gid bits, shifted down to the low nibble.
enum TMXFlip : std::uint8_t {
    TMXFlipHorizontal = 0x8,
    TMXFlipVertical = 0x4,
    TMXFlipDiagonal = 0x2,   // x/y swap, applied before the other two
    TMXFlipHexRotate = 0x1,  // hexagonal maps only; drawing ignores it
};

constexpr std::uint32_t kTMXGidMask = 0x0FFFFFFF;

// How many cells a map may hold, checked from its header before any cell is read, so that a small
// compressed file cannot claim gigabytes. The defaults suit any map; a game with a smaller world
// passes its own.
struct TMXCellLimits {
    std::uint64_t perLayer = 4096ull * 4096ull;
    std::uint64_t inAllLayers = 2 * 4096ull * 4096ull;
};

struct TMXTileset {
    std::uint32_t firstGid = 0;
    std::string name;
    std::string source;  // the external .tsx as written in the map, "" when embedded
    int tileWidth = 0;
    int tileHeight = 0;
    int spacing = 0;
    int margin = 0;
    int columns = 0;          // 0 until known from the picture, when the file leaves it out
    int tileCount = 0;        // 0 when neither written nor derivable from the image size
    std::string imageSource;  // as written, relative to the file that holds the tileset
    int imageWidth = 0;       // 0 when not written
    int imageHeight = 0;
    int tileOffsetX = 0;  // drawing offset in pixels, +y down
    int tileOffsetY = 0;

    // Whether the tileset owns this gid (flip bits already cleared).
    bool contains(std::uint32_t gid) const;
    // How many tiles of `tileSize` fit along `imageSize` pixels of the sheet, with its margin and spacing.
    int fittingTiles(int imageSize, int tileSize) const;
    // Fills in the columns (and the tile count when unknown) from the sheet's picture, for older
    // files that give neither them nor the picture's size.
    void takeSheetSize(int imageWidth, int imageHeight);
};

struct TMXLayerData {
    std::string name;
    bool visible = true;
    float opacity = 1.0f;
    float offsetX = 0.0f;  // pixels, +y down
    float offsetY = 0.0f;
    int width = 0;  // the map's columns and rows
    int height = 0;
    std::vector<std::uint32_t> gids;  // row by row, flip bits cleared, 0 = empty
    std::vector<std::uint8_t> flips;  // TMXFlip bits of each cell, parallel to gids

    // The gid at (column, row), 0 outside the layer.
    std::uint32_t gidAt(int column, int row) const;
};

struct TMXMap {
    TMXOrientation orientation = TMXOrientation::Orthogonal;
    int columns = 0;    // map width in tiles
    int rows = 0;       // map height in tiles
    int tileWidth = 0;  // grid cell in pixels
    int tileHeight = 0;
    std::vector<TMXTileset> tilesets;  // ascending firstGid
    std::vector<TMXLayerData> layers;  // tile layers in drawing order

    // Reads and parses a .tmx file; external tilesets are read beside it. A tileset path may lead
    // out of the map's folder only into `assetRoot` (when given). None on failure, with one log line.
    static std::unique_ptr<TMXMap> load(const std::string& path, const std::string& assetRoot = "",
                                        const TMXCellLimits& limits = {});
    // Parses TMX text. `name` is used in log lines; external tilesets are read relative to
    // `baseFolder` (the folder of the map).
    static std::unique_ptr<TMXMap> parse(const std::string& xml, const std::string& name,
                                         const std::string& baseFolder, const std::string& assetRoot = "",
                                         const TMXCellLimits& limits = {});

    // The first tile layer of that name, or null.
    const TMXLayerData* layer(const std::string& name) const;
    // The tileset owning the gid (flip bits are ignored), or null for 0 and unowned gids.
    const TMXTileset* tilesetForGid(std::uint32_t gid) const;
    // The gid's rectangle in its tileset image, in pixels from the top-left; none when unowned.
    std::optional<Rect> tileRect(std::uint32_t gid) const;
};

}  // namespace engine
