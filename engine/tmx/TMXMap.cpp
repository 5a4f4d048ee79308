/*
 * Loads a map and answers questions about its cells and tiles. Loading reads the file, passes the
 * text to the parser and logs any problem on the way, giving null. For drawing, gidAt yields a
 * cell's gid, tilesetForGid finds the tileset owning it, and tileRect turns it into a rectangle on
 * that tileset's sheet. That last step needs the column count, which takeSheetSize works out from
 * the image size if it isn't set yet.
 */
#include "engine/tmx/TMXMap.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/tmx/TMXParser.h"
#include "engine/tmx/TMXText.h"

namespace engine {

namespace {

constexpr std::size_t kMaxMapFileBytes = std::size_t(128) << 20;

// Returns null so that callers can log and give up in one statement.
std::unique_ptr<TMXMap> failed(const std::string& name, const std::string& problem) {
    log("TMX %s: %s", quotedForLog(name, 4096).c_str(), problem.c_str());
    return nullptr;
}

}  // namespace

bool TMXTileset::contains(std::uint32_t gid) const {
    // A tile count of 0 means not known, so the range is open at the top. Testing `firstGid` first
    // keeps the unsigned subtraction from wrapping round.
    return gid >= firstGid && (tileCount == 0 || gid - firstGid < std::uint32_t(tileCount));
}

int TMXTileset::fittingTiles(int imageSize, int tileSize) const {
    // The last tile has no spacing after it, hence the spacing added on top. With margin 1,
    // spacing 2 and tiles of 32, an image of 102 gives (102 - 2 + 2) / 34 = 3.
    return std::max(0, (imageSize - 2 * margin + spacing) / (tileSize + spacing));
}

void TMXTileset::takeSheetSize(int width, int height) {
    // A column count already set wins over the image's size, and the tile count is then left alone
    // too.
    if (columns > 0) return;
    columns = fittingTiles(width, tileWidth);
    if (tileCount == 0) tileCount = fittingTiles(height, tileHeight) * columns;
}

std::uint32_t TMXLayerData::gidAt(int column, int row) const {
    // Cells outside the layer read as empty, so callers may probe neighbours past the edge.
    if (column < 0 || row < 0 || column >= width || row >= height) return 0;
    const std::size_t index = std::size_t(row) * std::size_t(width) + std::size_t(column);
    return index < gids.size() ? gids[index] : 0;
}

std::unique_ptr<TMXMap> TMXMap::load(const std::string& path, const std::string& assetRoot,
                                     const TMXCellLimits& limits) {
    std::string text;
    std::string problem;
    if (!readTMXFile(path, kMaxMapFileBytes, text, problem)) return failed(path, "the file " + problem);
    // The map's own folder becomes the base folder for the parser.
    return parse(text, path, std::filesystem::path(path).parent_path().string(), assetRoot, limits);
}

std::unique_ptr<TMXMap> TMXMap::parse(const std::string& xml, const std::string& name,
                                      const std::string& baseFolder, const std::string& assetRoot,
                                      const TMXCellLimits& limits) {
    std::string problem;
    std::unique_ptr<TMXMap> map = parseTMX(xml, TMXSource{baseFolder, assetRoot, limits}, problem);
    return map ? std::move(map) : failed(name, problem);
}

const TMXLayerData* TMXMap::layer(const std::string& name) const {
    const auto found =
        std::find_if(layers.begin(), layers.end(), [&](const TMXLayerData& l) { return l.name == name; });
    return found == layers.end() ? nullptr : &*found;
}

const TMXTileset* TMXMap::tilesetForGid(std::uint32_t gid) const {
    const std::uint32_t id = gid & kTMXGidMask;
    // Masked first because flip bits would make the id larger than any tileset's range. An id of 0
    // is an empty cell.
    if (id == 0) return nullptr;
    // The owner is the last tileset starting at or before the id.
    const auto after = std::upper_bound(tilesets.begin(), tilesets.end(), id,
                                        [](std::uint32_t g, const TMXTileset& t) { return g < t.firstGid; });
    if (after == tilesets.begin()) return nullptr;
    const TMXTileset& owner = *std::prev(after);
    // Ids may fall in a gap: if the tileset at 1 has 50 tiles, id 100 belongs to none.
    return owner.contains(id) ? &owner : nullptr;
}

std::optional<Rect> TMXMap::tileRect(std::uint32_t gid) const {
    const TMXTileset* tileset = tilesetForGid(gid);
    if (!tileset || tileset->columns <= 0) return std::nullopt;
    // Can't be negative, since the owner starts at or before the id. With 4 columns and `firstGid`
    // 1, gid 7 is local 6: column 2, row 1.
    const std::int64_t local = std::int64_t((gid & kTMXGidMask) - tileset->firstGid);
    const std::int64_t column = local % tileset->columns;
    const std::int64_t row = local / tileset->columns;
    // For tiles of 32, margin 1 and spacing 2, column 2 starts at 1 + 2 * 34 = 69.
    const std::int64_t x = tileset->margin + column * (tileset->tileWidth + tileset->spacing);
    const std::int64_t y = tileset->margin + row * (tileset->tileHeight + tileset->spacing);
    return Rect(float(x), float(y), float(tileset->tileWidth), float(tileset->tileHeight));
}

}  // namespace engine
