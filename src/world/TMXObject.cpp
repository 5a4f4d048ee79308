#include "world/TMXObject.h"

#include "world/SimTileData.h"

namespace {

constexpr std::uint32_t kCellCodeMask = 0x7F;

// No floor of a station can hold more cells than the whole tile graph; a larger map is refused
// from its header, before a cell is read. Station maps have three layers; eight leave room.
constexpr engine::TMXCellLimits kStationLimits{SimTileData::WORLD_CELLS_MAX, 8 * SimTileData::WORLD_CELLS_MAX};

Vector2 toVector(const engine::Size& size) { return {size.width, size.height}; }

}  // namespace

TMXObject* TMXObject::create(const std::string& file) { return engine::createObject<TMXObject>(file); }

TMXObject* TMXObject::createWithMap(std::unique_ptr<engine::TMXMap> map) {
    return engine::createObjectWith<TMXObject>([&](TMXObject& object) { return object.initWithMap(std::move(map)); });
}

bool TMXObject::init(const std::string& file) {
    if (!initWithFile(file, kStationLimits)) return false;
    mapSize_ = toVector(engine::TMXTiledMap::getMapSize());
    return true;
}

bool TMXObject::initWithMap(std::unique_ptr<engine::TMXMap> map) {
    if (!engine::TMXTiledMap::initWithMap(std::move(map), "")) return false;
    mapSize_ = toVector(engine::TMXTiledMap::getMapSize());
    return true;
}

Vector2 TMXObject::getTileSize() const { return toVector(engine::TMXTiledMap::getTileSize()); }

int TMXObject::getTiledIndex(const std::string& layerName, int column, int row) const {
    const engine::TMXLayer* layer = getLayer(layerName);
    return layer ? static_cast<int>(layer->getTileGIDAt(column, row) & kCellCodeMask) : 0;
}
