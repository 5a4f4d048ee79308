#pragma once
// The steps with which a station scene builds its world from the floor maps, in the order the
// scenes run them: floors into the sprite layer, the tile graph, the projection, and the ground
// objects of every floor.

#include <string>

#include "math/AArray.h"
#include "math/Vector.h"

class GameSpriteLayer;
class TMXObject;

namespace StationBuild {

// The station's sheet, whose frames the sprite bands of every floor draw.
inline constexpr const char* kStationSheet = "object_pack";

// Loads the map pictures and the floors of a stage (its map-file pattern with 0, 1, …), hands
// each floor to the layer and hides its data layers. False (nothing appended after the failing
// floor) when a map cannot be loaded.
bool loadFloors(int stage, GameSpriteLayer* layer, AArray<TMXObject*>& floors);
// Loads the given map files as floors, the same way.
bool loadFloorFiles(const std::string* files, int count, GameSpriteLayer* layer, AArray<TMXObject*>& floors);
// (columns of floor 0, number of floors, rows of floor 0), whole numbers.
Vector3 worldSize(const AArray<TMXObject*>& floors);
// Builds the tile graph from the floors' "flag" layers; false when the maps have a fault that
// stops the build.
bool buildTileGraph(const AArray<TMXObject*>& floors, const Vector3& size);
// The projection's map size and tile size, from floor 0.
void setUpProjection(const TMXObject& floor0);
// Places the ground objects of every floor and hands each to the tile it stands on.
void createGroundObjects(const AArray<TMXObject*>& floors);

}  // namespace StationBuild
