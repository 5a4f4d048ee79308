#pragma once
// One floor's station map: the loaded TMX data and the cell codes of its data layers.
//
// All reads of the map data go through this class, so that it can sit on the engine's drawing
// node for tiled maps without its users changing.

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/tmx/TMXMap.h"
#include "math/Vector.h"

class TMXObject : public engine::Node {
public:
    // Loads a map by bare file name (or absolute path); null when it cannot be found or loaded,
    // with one log line naming the file.
    static TMXObject* create(const std::string& file);
    // Wraps map data made in memory (tools, tests, benchmarks); null for no map.
    static TMXObject* createWithMap(std::unique_ptr<engine::TMXMap> map);

    bool init(const std::string& file);
    bool initWithMap(std::unique_ptr<engine::TMXMap> map);

    // Columns (x) and rows (y) of the map.
    const Vector2& getMapSize() const { return mapSize_; }
    // One tile's size in pixels.
    Vector2 getTileSize() const;
    bool hasLayer(const std::string& layerName) const;
    // The cell code at (column, row) of the named layer: its tile id masked to 0..127.
    // 0 when the layer is missing or the cell lies outside the map.
    int getTiledIndex(const std::string& layerName, int column, int row) const;

    const engine::TMXMap& getMapData() const { return *map_; }

private:
    std::unique_ptr<engine::TMXMap> map_;
    Vector2 mapSize_;
};
