#pragma once
// Base fixture for tests of the station's world: the game fixture with the built assets found as
// the game finds them, the design screen of the device, and the world's singletons gone after.

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/tmx/TMXMap.h"
#include "platform/SearchFolders.h"
#include "support/GameTest.h"
#include "world/ObjectManager.h"
#include "world/QuarterViewManager.h"
#include "world/SimStateManager.h"
#include "world/SimTileData.h"
#include "world/TMXObject.h"

class StationTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::FileUtils::getInstance()->setAssetRoot(EKIMAE_ASSET_DIR);
        engine::FileUtils::getInstance()->setSearchPaths({});
        addGameSearchFolders();
        Lib::Device::getInstance()->screenSize = Vector2(640, 1136);
        Lib::Device::getInstance()->displayType = 2;
    }
    void TearDown() override {
        ObjectManager::deleteInstance();
        SimStateManager::deleteInstance();
        SimTileData::deleteInstance();
        QuarterViewManager::deleteInstance();
        GameTest::TearDown();
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::FileUtils::getInstance()->setAssetRoot(engine::FileUtils::defaultAssetRoot());
    }

    // A square floor map of the given layers; each layer is rows of cell codes.
    static TMXObject* floorMap(const std::vector<std::pair<std::string, std::vector<std::vector<int>>>>& layers) {
        auto map = std::make_unique<engine::TMXMap>();
        map->orientation = engine::TMXOrientation::Isometric;
        map->rows = static_cast<int>(layers.front().second.size());
        map->columns = static_cast<int>(layers.front().second.front().size());
        map->tileWidth = 64;
        map->tileHeight = 32;
        for (const auto& [name, cells] : layers) {
            engine::TMXLayerData layer;
            layer.name = name;
            layer.width = map->columns;
            layer.height = map->rows;
            for (const auto& row : cells) {
                for (int code : row) layer.gids.push_back(static_cast<std::uint32_t>(code));
            }
            layer.flips.assign(layer.gids.size(), 0);
            map->layers.push_back(std::move(layer));
        }
        return TMXObject::createWithMap(std::move(map));
    }
};
