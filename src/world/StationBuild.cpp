/*
 * Turns a station's floor maps into its world: the loaders append one map per floor to an array,
 * and the later steps read that array. A map's index there is its floor number throughout, in the
 * sprite layer, the tile graph and the ground objects. The tile graph has to exist before the
 * ground objects are created, because each of them looks up its tile there.
 */
#include "world/StationBuild.h"

#include <cstdio>

#include "engine/cache/TextureCache.h"
#include "stage/StageData.h"
#include "world/GameSprite.h"
#include "world/GameSpriteLayer.h"
#include "world/GroundObject.h"
#include "world/GroundPlacement.h"
#include "world/ObjectManager.h"
#include "world/QuarterViewManager.h"
#include "world/SimTile.h"
#include "world/SimTileData.h"
#include "world/TMXObject.h"

namespace StationBuild {

namespace {

void loadMapPictures() {
    for (const char* picture : {"back.png", "ground_tile.png", "object_sheet.png"}) {
        engine::TextureCache::getInstance()->addImage(picture);
    }
}

// The floor number is the array's count before the map joins it, so maps must come in floor order
// into an empty array: the third one gets floor 2.
bool addFloor(const std::string& file, GameSpriteLayer* layer, AArray<TMXObject*>& floors) {
    TMXObject* map = TMXObject::create(file);
    if (!map) return false;
    const int floor = floors.getCount();
    if (layer) layer->addTileMap(map, floor, kStationSheet);
    for (const char* hidden : {"flag", "ground"}) {
        if (engine::TMXLayer* data = map->getLayer(hidden)) data->setVisible(false);
    }
    floors.add(map);  // the layer holds the map; the array only names it
    return true;
}

}  // namespace

bool loadFloors(int stage, GameSpriteLayer* layer, AArray<TMXObject*>& floors) {
    loadMapPictures();
    const int count = StageData::Param::getFloorNum(stage);
    for (int floor = 0; floor < count; ++floor) {
        char name[128];
        // The stage's pattern is the format string and receives the floor as its one int; snprintf
        // cuts a name longer than 127 characters.
        std::snprintf(name, sizeof name, StageData::Param::getMapFile(stage), floor);
        if (!addFloor(name, layer, floors)) return false;
    }
    return true;
}

bool loadFloorFiles(const std::string* files, int count, GameSpriteLayer* layer, AArray<TMXObject*>& floors) {
    loadMapPictures();
    for (int i = 0; i < count; ++i) {
        if (!addFloor(files[i], layer, floors)) return false;
    }
    return true;
}

// Three floors whose first map has 40 columns and 30 rows give (40, 3, 30). The casts drop any
// fraction, since createWorld refuses a size that is not whole.
Vector3 worldSize(const AArray<TMXObject*>& floors) {
    if (floors.getCount() == 0) return {};
    const Vector2& cells = floors.get(0)->getMapSize();
    return {static_cast<float>(static_cast<int>(cells.x)), static_cast<float>(floors.getCount()),
            static_cast<float>(static_cast<int>(cells.y))};
}

bool buildTileGraph(const AArray<TMXObject*>& floors, const Vector3& size) {
    SimTileData* tiles = SimTileData::getInstance();
    if (!tiles->createWorld(size)) return false;
    for (int floor = 0; floor < floors.getCount(); ++floor) tiles->createTiles(floors.get(floor), "flag", floor);
    // The result is held back until the end, so numbering and depths still run after a slope
    // fault.
    const bool linked = tiles->createLink();
    tiles->replaceFlag();
    tiles->createDepth();
    return linked;
}

void setUpProjection(const TMXObject& floor0) {
    QuarterViewManager* view = QuarterViewManager::getInstance();
    view->setMapDataSize(floor0.getMapSize());
    view->setTilePixelSize(floor0.getTileSize());
}

void createGroundObjects(const AArray<TMXObject*>& floors) {
    ObjectManager* objects = ObjectManager::getInstance();
    SimTileData* tiles = SimTileData::getInstance();
    for (int floor = 0; floor < floors.getCount(); ++floor) {
        for (const GroundPlacement& place : getGroundPlacements(*floors.get(floor))) {
            GroundObject* ground = GroundObject::create(place.file[0], place.file[1]);
            for (int picture = 0; picture < 2; ++picture) ground->setAnchorPoint(place.anchor[picture], picture);
            objects->addGroundObject(ground, place.column, floor, place.row);
            for (int picture = 0; picture < 2; ++picture) {
                if (place.mirror[picture] && ground->getSprite(picture)) ground->getSprite(picture)->setFlip(true);
            }
            // Where the cell has no tile, the object has still gone to the ObjectManager; only the
            // tile's link to it is left out.
            if (SimTile* tile = tiles->getTile(place.column, floor, place.row)) tile->setGroundObject(ground);
        }
    }
}

}  // namespace StationBuild
