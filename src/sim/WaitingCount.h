#pragma once
// The bookkeeping of waiting passengers that the trains read: how many wait on each track's spots
// and in the whole station, by colour AND 3, and the reservations of target tiles. Every
// passenger's share is taken and given back through these helpers exactly once, so a passenger
// that boards, falls or is removed never leaves a ghost behind.

#include "core/Singleton.h"

class CharaObject;
class SimTile;

class WaitingCount : public Singleton<WaitingCount> {
public:
    static constexpr int kRails = 16;
    static constexpr int kColors = 4;

    bool init() { return true; }
    // Waiting on the spots of track `rail` (a platform spot's TILE_PARAM_GROUP), 0 outside.
    int getRail(int rail, int color) const;
    int getTotal(int color) const;
    void add(int rail, int color, int delta);

private:
    int rails[kRails][kColors] = {};
    int totals[kColors] = {};
};

namespace State {

// Takes one reservation of the target tile for the passenger (TILE_PARAM_RESERVE + 1).
void reserveTarget(CharaObject* chara, SimTile* target);
// Gives the passenger's reservation back, if it holds one.
void releaseReserve(CharaObject* chara);
// Counts the passenger as waiting on a platform spot, for its track and the station.
void countWaiting(CharaObject* chara, SimTile* spot);
// Takes it out of the waiting counts, if it is in them.
void uncountWaiting(CharaObject* chara);
// Frees the wait place of CHARA_PARAM_WAIT_LANE/PLACE on its tile when the passenger holds it.
void freeWaitPlace(CharaObject* chara);

}  // namespace State
