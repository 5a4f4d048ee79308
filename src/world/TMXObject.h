#pragma once
// One floor's station map: the engine's map node, which draws it, plus the cell codes of its data
// layers ("flag" for the tile graph, "ground" for the floor pictures).

#include <memory>
#include <string>

#include "engine/tmx/TMXTiledMap.h"
#include "math/Vector.h"

class TMXObject : public engine::TMXTiledMap {
public:
    // Loads a map by bare file name (or path); null when it cannot be found or loaded, or has more
    // cells than a station may, with one log line naming the file.
    static TMXObject* create(const std::string& file);
    // Wraps map data made in memory (tools, tests, benchmarks); null for no map.
    static TMXObject* createWithMap(std::unique_ptr<engine::TMXMap> map);

    bool init(const std::string& file);
    bool initWithMap(std::unique_ptr<engine::TMXMap> map);

    // Columns (x) and rows (y) of the map, as the game reads them.
    const Vector2& getMapSize() const { return mapSize_; }
    // One tile's size in pixels.
    Vector2 getTileSize() const;
    bool hasLayer(const std::string& layerName) const { return getLayer(layerName) != nullptr; }
    // The cell code at (column, row) of the named layer: its tile id masked to 0..127.
    // 0 when the layer is missing or the cell lies outside the map.
    int getTiledIndex(const std::string& layerName, int column, int row) const;

private:
    Vector2 mapSize_;
};
