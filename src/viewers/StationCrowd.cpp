/*
 * Gathers the exit and platform tiles once, when constructed, and then creates passengers who walk
 * between them. Running counters, taken modulo the list sizes, choose the next tile; nextSpot is
 * shared by those entering and those leaving. Tiles listed in the world later are not picked up.
 */
#include "viewers/StationCrowd.h"

#include "math/CMath_ios.h"
#include "sim/CreateChara.h"
#include "world/SimTile.h"
#include "world/SimTileData.h"

namespace {
constexpr int kLeavingColors[] = {3, 7};
constexpr int kBoardingColors = 3;
}  // namespace

StationCrowd::StationCrowd(GameSpriteLayer* spriteLayer) : layer(spriteLayer) {
    SimTileData* world = SimTileData::getInstance();
    AArray<SimTile*>& exits = world->getExitList();
    for (int e = 0; e < exits.getCount(); ++e) {
        const int group = exits.get(e)->getParam(TILE_PARAM_GROUP).getInt();
        // An exit stands for a group of target tiles, and each becomes a gate: groups of two and
        // three tiles give five gates.
        for (int i = 0; i < world->getTargetTileSize(group); ++i) gates.push_back(world->getTargetTile(group, i));
    }
    AArray<SimTile*>& platforms = world->getPlatformList();
    for (int p = 0; p < platforms.getCount(); ++p) {
        const int group = platforms.get(p)->getParam(TILE_PARAM_GROUP).getInt();
        for (int i = 0; i < world->getTargetTileSize(group); ++i) spots.push_back(world->getTargetTile(group, i));
    }
}

bool StationCrowd::enterOne() {
    if (gates.empty() || spots.empty()) return false;
    SimTile* gate = gates[static_cast<std::size_t>(nextGate++) % gates.size()];
    // The least reserved spot, the first of equals in turn, so the crowd spreads over the platforms.
    SimTile* best = nullptr;
    for (std::size_t k = 0; k < spots.size(); ++k) {
        // The search starts at nextSpot and wraps round. With reservations 1, 0, 0 and nextSpot at
        // 2, spot 2 wins over spot 1, because only a smaller count replaces the best.
        SimTile* spot = spots[(static_cast<std::size_t>(nextSpot) + k) % spots.size()];
        if (!best || spot->getParam(TILE_PARAM_RESERVE).getInt() < best->getParam(TILE_PARAM_RESERVE).getInt()) best = spot;
    }
    ++nextSpot;
    return State::createChara(layer, gate->getPosition(), CMath_ios::rand(0, kBoardingColors - 1), best->getTargetIndex()) !=
           nullptr;
}

bool StationCrowd::leaveOne() {
    if (gates.empty() || spots.empty()) return false;
    SimTile* spot = spots[static_cast<std::size_t>(nextSpot++) % spots.size()];
    SimTile* gate = gates[static_cast<std::size_t>(nextExit++) % gates.size()];
    const int color = kLeavingColors[left++ % 2];
    // The turns have already moved on if the creation fails, so the next call tries another spot
    // and gate.
    return State::createChara(layer, spot->getPosition(), color, gate->getTargetIndex()) != nullptr;
}
