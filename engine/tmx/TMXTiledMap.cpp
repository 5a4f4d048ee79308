/*
 * Shows a TMXMap as a node with one child node per tile layer. create and createWithMap both lead
 * to initWithMap, which takes over the map, loads the tileset pictures and then makes the layers.
 * A layer keeps plain pointers to the map node and to its own data inside map_, so that data must
 * stay in place while the layer is in use. Its tiles are placed by buildTiles on the first draw
 * and reused by later ones, which skip those out of view.
 */
#include "engine/tmx/TMXTiledMap.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/cache/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

std::uint32_t TMXLayer::getTileGIDAt(int column, int row) const { return data_ ? data_->gidAt(column, row) : 0; }

Size TMXLayer::getLayerSize() const {
    return data_ ? Size(static_cast<float>(data_->width), static_cast<float>(data_->height)) : Size();
}

void TMXLayer::draw(Renderer& renderer, const Affine& transform) {
    // Reset before the early return, so the count describes the latest draw even when nothing is
    // drawn.
    tilesDrawn_ = 0;
    if (!tilesBuilt_ && map_) {
        map_->buildTiles(*this);
        // Set even if no tile came out, so an empty layer is not built again on each draw.
        tilesBuilt_ = true;
    }
    const std::uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0 || tiles_.empty()) return;
    // Tiles wholly outside the output are skipped: a station is far larger than the screen.
    const std::optional<Rect> area = renderer.visibleArea();
    // A transform with determinant 0 has no inverse, so culling is switched off for it. Otherwise
    // the visible area is brought into the layer's coordinates once, and tiles are compared
    // without transforming each of them.
    const float det = transform.a * transform.d - transform.b * transform.c;
    const bool cull = area && det != 0.0f;
    const Rect view = cull ? transform.inverse().applyToRect(*area) : Rect();

    // One quad is reused: transform and colour are shared by the layer, and the loop sets the
    // fields that differ per tile.
    SpriteQuad quad;
    quad.transform = transform;
    const Color3B& c = getColor();
    quad.color = {c.r, c.g, c.b, opacity};
    for (const Tile& tile : tiles_) {
        if (cull && (tile.origin.x > view.maxX() || tile.origin.y > view.maxY() ||
                     tile.origin.x + tile.width < view.minX() || tile.origin.y + tile.height < view.minY())) {
            continue;
        }
        quad.texture = tile.texture;
        quad.source = tile.source;
        quad.rotated = tile.rotated;
        quad.flipX = tile.flipX;
        quad.flipY = tile.flipY;
        quad.width = tile.width;
        quad.height = tile.height;
        quad.origin = tile.origin;
        renderer.drawQuad(quad);
        ++tilesDrawn_;
    }
}

TMXTiledMap* TMXTiledMap::create(const std::string& file, const TMXCellLimits& limits) {
    return createObjectWith<TMXTiledMap>([&](TMXTiledMap& m) { return m.initWithFile(file, limits); });
}

TMXTiledMap::~TMXTiledMap() {
    // Entries are null for tilesets without a picture. The release pairs with the retain in
    // loadTilesetPictures.
    for (Texture* texture : textures_) {
        if (texture) texture->release();
    }
}

bool TMXTiledMap::initWithFile(const std::string& file, const TMXCellLimits& limits) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(file);
    if (path.empty()) {
        log("map %s: %s", quotedForLog(file, kLongestLoggedPath).c_str(), files->describeMissing(file).c_str());
        return false;
    }
    // A failed load gives a null map, which initWithMap turns into false.
    return initWithMap(TMXMap::load(path, files->getAssetRoot(), limits),
                       std::filesystem::path(path).parent_path().string());
}

TMXTiledMap* TMXTiledMap::createWithMap(std::unique_ptr<TMXMap> map, const std::string& mapFolder) {
    return createObjectWith<TMXTiledMap>([&](TMXTiledMap& m) { return m.initWithMap(std::move(map), mapFolder); });
}

bool TMXTiledMap::initWithMap(std::unique_ptr<TMXMap> map, const std::string& mapFolder) {
    map_ = std::move(map);
    if (!map_) return false;

    // Done before any layer can draw, because the picture may supply the columns that the file
    // left out.
    loadTilesetPictures(mapFolder);
    const Size tile = getTileSize();
    const Size cells = getMapSize();
    setContentSize({cells.width * tile.width, cells.height * tile.height});
    setCascadeOpacityEnabled(true);
    for (size_t i = 0; i < map_->layers.size(); ++i) {
        auto* layer = createObject<TMXLayer>();
        if (!layer) return false;
        const TMXLayerData& data = map_->layers[i];
        layer->setName(data.name);
        layer->data_ = &data;
        layer->map_ = this;
        layer->setVisible(data.visible);
        // Adding 0.5 rounds to the nearest step: an opacity of 0.5 gives 127.5 + 0.5 = 128.
        layer->setOpacity(static_cast<std::uint8_t>(std::clamp(data.opacity, 0.0f, 1.0f) * 255.0f + 0.5f));
        layer->setContentSize(getContentSize());
        layers_.push_back(layer);
        // The index as z-order keeps the layers in the map's drawing order.
        addChild(layer, static_cast<int>(i));
    }
    return true;
}

void TMXTiledMap::loadTilesetPictures(const std::string& mapFolder) {
    // A tileset's picture lies beside the map as written; failing that it is found by its bare
    // name through the search paths, like every other picture of the game.
    for (TMXTileset& tileset : map_->tilesets) {
        Texture* texture = nullptr;
        if (!tileset.imageSource.empty()) {
            const std::filesystem::path beside = std::filesystem::path(mapFolder) / tileset.imageSource;
            std::error_code ignored;
            const std::string name = std::filesystem::is_regular_file(beside, ignored)
                                         ? beside.lexically_normal().string()
                                         : std::filesystem::path(tileset.imageSource).filename().string();
            texture = TextureCache::getInstance()->addImage(name);
        }
        if (texture) {
            texture->retain();
            tileset.takeSheetSize(texture->getPixelsWide(), texture->getPixelsHigh());
        }
        // Added even when null, so that textures_ keeps the same indexes as the tilesets, which
        // buildTiles relies on.
        textures_.push_back(texture);
    }
}

void TMXTiledMap::buildTiles(TMXLayer& layer) const {
    const TMXLayerData& data = *layer.data_;
    const float tw = static_cast<float>(map_->tileWidth);
    const float th = static_cast<float>(map_->tileHeight);
    // Map rows count downwards while y points up, so heights are measured down from the top edge:
    // with 10 rows of 32 pixels, top is 320 and row 0 starts at y 288.
    const float top = static_cast<float>(map_->rows) * th;
    const bool isometric = map_->orientation == TMXOrientation::Isometric;
    layer.tiles_.reserve(data.gids.size());
    for (int row = 0; row < data.height; ++row) {
        for (int column = 0; column < data.width; ++column) {
            const size_t cell = static_cast<size_t>(row) * static_cast<size_t>(data.width) + static_cast<size_t>(column);
            const std::uint32_t gid = data.gids[cell];
            const TMXTileset* tileset = gid ? map_->tilesetForGid(gid) : nullptr;
            const std::optional<Rect> rect = tileset ? map_->tileRect(gid) : std::nullopt;
            if (!rect) continue;
            const Texture* texture = textures_[static_cast<size_t>(tileset - map_->tilesets.data())];
            if (!texture) continue;

            // Bottom-left corner of the cell's picture, y up.
            float x, y;
            if (isometric) {
                // One column further moves half a tile right and half a tile down; one row further
                // moves half a tile left and half a tile down.
                x = static_cast<float>(map_->columns) * tw / 2 + static_cast<float>(column - row) * tw / 2 - tw / 2;
                y = top - static_cast<float>(column + row) * th / 2 - th;
            } else {
                x = static_cast<float>(column) * tw;
                y = top - static_cast<float>(row + 1) * th;
            }
            x += static_cast<float>(tileset->tileOffsetX) + data.offsetX;
            // Both offsets are given with +y down, hence the subtraction.
            y -= static_cast<float>(tileset->tileOffsetY) + data.offsetY;

            // The anti-diagonal flip turns the picture (stored "rotated" in the quad's terms);
            // the horizontal and vertical flips then mirror the result.
            const std::uint8_t flips = data.flips[cell];
            const bool diagonal = (flips & TMXFlipDiagonal) != 0;
            const bool horizontal = (flips & TMXFlipHorizontal) != 0;
            const bool vertical = (flips & TMXFlipVertical) != 0;
            TMXLayer::Tile tile{texture, *rect, {x, y}, rect->size.width, rect->size.height, diagonal, horizontal, vertical};
            // Swapping x and y equals a quarter turn plus one mirroring, so the vertical flip is
            // inverted here: without the flag the picture is mirrored, with it the two cancel out.
            // Width and height trade places, so a 16x32 tile is drawn 32x16.
            if (diagonal) {
                tile.source.size = {rect->size.height, rect->size.width};
                tile.width = rect->size.height;
                tile.height = rect->size.width;
                tile.flipY = !vertical;
            }
            layer.tiles_.push_back(tile);
        }
    }
}

TMXLayer* TMXTiledMap::getLayer(const std::string& name) const {
    for (TMXLayer* layer : layers_) {
        // Among layers of the same name, the first in drawing order is returned.
        if (layer->getName() == name) return layer;
    }
    return nullptr;
}

Size TMXTiledMap::getMapSize() const {
    // Reads map_ without a null test, so a map must have been set first.
    return {static_cast<float>(map_->columns), static_cast<float>(map_->rows)};
}

Size TMXTiledMap::getTileSize() const {
    return {static_cast<float>(map_->tileWidth), static_cast<float>(map_->tileHeight)};
}

}  // namespace engine
