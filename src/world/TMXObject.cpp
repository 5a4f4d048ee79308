#include "world/TMXObject.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/tmx/TMXText.h"

namespace {

constexpr int kCellCodeMask = 0x7F;

}  // namespace

TMXObject* TMXObject::create(const std::string& file) { return engine::createObject<TMXObject>(file); }

TMXObject* TMXObject::createWithMap(std::unique_ptr<engine::TMXMap> map) {
    return engine::createObjectWith<TMXObject>([&](TMXObject& object) { return object.initWithMap(std::move(map)); });
}

bool TMXObject::init(const std::string& file) {
    const engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(file);
    if (path.empty()) {
        engine::log("TMX %s: the file cannot be found%s", engine::quoteForLog(file, 4096).c_str(),
                    file.rfind('/', 0) == 0 ? "" : " in the asset folders");
        return false;
    }
    return initWithMap(engine::TMXMap::load(path, files->getAssetRoot()));
}

bool TMXObject::initWithMap(std::unique_ptr<engine::TMXMap> map) {
    if (!map) return false;
    map_ = std::move(map);
    mapSize_ = Vector2(static_cast<float>(map_->columns), static_cast<float>(map_->rows));
    return true;
}

Vector2 TMXObject::getTileSize() const {
    return {static_cast<float>(map_->tileWidth), static_cast<float>(map_->tileHeight)};
}

bool TMXObject::hasLayer(const std::string& layerName) const { return map_->layer(layerName) != nullptr; }

int TMXObject::getTiledIndex(const std::string& layerName, int column, int row) const {
    const engine::TMXLayerData* layer = map_->layer(layerName);
    return layer ? static_cast<int>(layer->gidAt(column, row) & kCellCodeMask) : 0;
}
