#pragma once
// Station maps drawn as text for tile graph tests: one string per row, one character per cell of
// the "flag" layer. Legend:
//   '.' nothing   '#' walkable floor
//   '^' '>' 'v' '<'  slope foot rising "upper", "right", "down", "left"
//   'a'..'n'  target of group 0..13 facing "upper"
//   '=' 'S' 'P' 'E'  rail of group 0: plain, start, stop position, end
// Other codes can be given per test as extra legend entries.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/tmx/TMXMap.h"
#include "world/SimTileData.h"
#include "world/TMXObject.h"

using FloorPlan = std::vector<std::string>;
using PlanLegend = std::map<char, int>;

inline int planCode(char c, const PlanLegend& extra) {
    if (const auto found = extra.find(c); found != extra.end()) return found->second;
    switch (c) {
        case '#': return 1;
        case '^': return 121;
        case '>': return 122;
        case 'v': return 123;
        case '<': return 124;
        case '=': return 9;
        case 'S': return 10;
        case 'P': return 11;
        case 'E': return 12;
        default: break;
    }
    if (c >= 'a' && c <= 'n') return 65 + 4 * (c - 'a');
    return 0;
}

// Map data with one layer of the plan's codes (flag codes by default).
inline std::unique_ptr<engine::TMXMap> planMap(const FloorPlan& plan, const PlanLegend& extra = {},
                                               const std::string& layerName = "flag") {
    auto map = std::make_unique<engine::TMXMap>();
    map->orientation = engine::TMXOrientation::Isometric;
    map->rows = static_cast<int>(plan.size());
    map->columns = plan.empty() ? 0 : static_cast<int>(plan[0].size());
    map->tileWidth = 64;
    map->tileHeight = 32;
    engine::TMXLayerData layer;
    layer.name = layerName;
    layer.width = map->columns;
    layer.height = map->rows;
    for (const std::string& row : plan) {
        for (char c : row) layer.gids.push_back(static_cast<std::uint32_t>(planCode(c, extra)));
    }
    layer.flips.assign(layer.gids.size(), 0);
    map->layers.push_back(std::move(layer));
    return map;
}

// Builds the tile graph of the floors up to the depths, as a scene does; the result of createLink.
inline bool buildPlan(SimTileData& world, const std::vector<FloorPlan>& floors, const PlanLegend& extra = {}) {
    const FloorPlan& first = floors.at(0);
    world.createWorld(Vector3(float(first.at(0).size()), float(floors.size()), float(first.size())));
    for (std::size_t f = 0; f < floors.size(); ++f) {
        world.createTiles(TMXObject::createWithMap(planMap(floors[f], extra)), "flag", int(f));
    }
    const bool linked = world.createLink();
    world.replaceFlag();
    world.createDepth();
    return linked;
}
