#pragma once
// A TMX map as nodes: the map node holds one TMXLayer child per tile layer (in file order, z-order
// = index), each drawing its tiles from the tilesets' pictures with the layer's visibility and
// opacity. The map is placed by its position, anchor point and scale like any node.
//
// Map space (y up): the content size is columns × tile width by rows × tile height. On an
// isometric map the top corner of cell (0, 0) lies at (columns × tw / 2, rows × th), +column runs
// down-right and +row down-left, and rows are drawn back to front; for a square map the content
// rectangle is exactly the diamond's bounding box. Tile pictures taller than the grid rise upward
// from the cell's bottom; tileset and layer offsets and the flip bits are applied.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/tmx/TMXMap.h"

namespace engine {

class Texture;
class TMXTiledMap;

class TMXLayer : public Node {
public:
    const std::string& getLayerName() const { return getName(); }
    // The tile id at (column, row), flip bits cleared; 0 for an empty cell or outside the map.
    std::uint32_t getTileGIDAt(int column, int row) const;
    // Columns and rows.
    Size getLayerSize() const;
    // Tiles drawn in the last frame (those that could show).
    int getTilesDrawn() const { return tilesDrawn_; }

    void draw(Renderer& renderer, const Affine& transform) override;

private:
    friend class TMXTiledMap;
    struct Tile {
        const Texture* texture;
        Rect source;
        Vec2 origin;  // bottom-left corner in map space
        float width, height;
        bool rotated, flipX, flipY;
    };
    const TMXLayerData* data_ = nullptr;
    const TMXTiledMap* map_ = nullptr;
    // Made at the first draw: a map only read (the map checker) never pays for them.
    std::vector<Tile> tiles_;  // drawing order
    bool tilesBuilt_ = false;
    int tilesDrawn_ = 0;
};

class TMXTiledMap : public Node {
public:
    // `file`: a bare name found through the search paths, or a path. Null (with one log line)
    // when the map cannot be loaded; a missing tileset picture is logged and its tiles left out.
    static TMXTiledMap* create(const std::string& file, const TMXCellLimits& limits = {});
    // Map data made in memory (tools, tests); tileset pictures are looked for in `mapFolder` first.
    // Null for no map.
    static TMXTiledMap* createWithMap(std::unique_ptr<TMXMap> map, const std::string& mapFolder = "");
    ~TMXTiledMap() override;
    bool initWithFile(const std::string& file, const TMXCellLimits& limits = {});
    bool initWithMap(std::unique_ptr<TMXMap> map, const std::string& mapFolder);

    // The first tile layer of that name, or null.
    TMXLayer* getLayer(const std::string& name) const;
    const std::vector<TMXLayer*>& getLayers() const { return layers_; }
    // Columns and rows.
    Size getMapSize() const;
    // The grid cell in pixels.
    Size getTileSize() const;
    TMXOrientation getOrientation() const { return map_->orientation; }
    const TMXMap& getMapData() const { return *map_; }

private:
    friend class TMXLayer;
    void loadTilesetPictures(const std::string& mapFolder);
    void buildTiles(TMXLayer& layer) const;

    std::unique_ptr<TMXMap> map_;
    std::vector<TMXLayer*> layers_;
    std::vector<Texture*> textures_;  // retained; parallel to the tilesets, null where missing
};

}  // namespace engine
