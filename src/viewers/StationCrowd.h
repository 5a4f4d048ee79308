#pragma once
// A crowd for watching passengers before the game scene exists: passengers come in at every exit
// in turn and walk to the least reserved platform spot, or get off on the platforms and walk out
// through the gates. The station viewer, the crowd tests and the benchmarks use it, once the
// train manager has marked the platforms and the tile graph has listed exits and platforms.

#include <vector>

class GameSpriteLayer;
class SimTile;

class StationCrowd {
public:
    explicit StationCrowd(GameSpriteLayer* layer);

    // One passenger at the next exit tile, bound for the least reserved platform spot; false when
    // the station has no exit or no spot.
    bool enterOne();
    // One passenger on the next platform spot as if off a train (clothes 3 or 7), bound for the
    // next exit in turn.
    bool leaveOne();

    const std::vector<SimTile*>& getGates() const { return gates; }
    const std::vector<SimTile*>& getSpots() const { return spots; }

private:
    GameSpriteLayer* layer;
    std::vector<SimTile*> gates;  // every target tile of every exit group
    std::vector<SimTile*> spots;  // every platform spot
    int nextGate = 0;
    int nextSpot = 0;
    int nextExit = 0;
    int left = 0;
};
