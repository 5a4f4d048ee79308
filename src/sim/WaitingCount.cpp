/*
 * Keeps two tallies of passengers: reservations on each target tile, and waiting passengers by
 * rail and colour. A passenger remembers the tile it was added to, so each addition is undone
 * once, on that tile.
 */
#include "sim/WaitingCount.h"

#include "sim/CharaObject.h"
#include "world/SimTile.h"

namespace {
bool inRange(int rail, int color) {
    return rail >= 0 && rail < WaitingCount::kRails && color >= 0 && color < WaitingCount::kColors;
}
}  // namespace

int WaitingCount::getRail(int rail, int color) const { return inRange(rail, color) ? rails[rail][color] : 0; }

// Rail 0 is passed only so that the colour gets checked.
int WaitingCount::getTotal(int color) const { return inRange(0, color) ? totals[color] : 0; }

void WaitingCount::add(int rail, int color, int delta) {
    if (!inRange(rail, color)) return;
    rails[rail][color] += delta;
    // Changed together with the rail's count, so a total stays the sum over its rails.
    totals[color] += delta;
}

namespace State {

void reserveTarget(CharaObject* chara, SimTile* target) {
    // Released first, so reserving the same tile again goes 3, 2, 3 and counts nobody twice.
    releaseReserve(chara);
    if (!target) return;
    Var& reserve = target->getParam(TILE_PARAM_RESERVE);
    reserve.setInt(reserve.getInt() + 1);
    chara->reservedTile = target;
}

void releaseReserve(CharaObject* chara) {
    SimTile* target = chara->reservedTile;
    if (!target) return;
    Var& reserve = target->getParam(TILE_PARAM_RESERVE);
    reserve.setInt(reserve.getInt() - 1);
    chara->reservedTile = nullptr;
}

void countWaiting(CharaObject* chara, SimTile* spot) {
    uncountWaiting(chara);
    if (!spot) return;
    // Colour 5 counts as 5 & 3 = 1. uncountWaiting reads the colour again, so it must not change
    // while the passenger is counted.
    WaitingCount::getInstance()->add(spot->getParam(TILE_PARAM_GROUP).getInt(), chara->param(CHARA_PARAM_COLOR).getInt() & 3, 1);
    chara->countedSpot = spot;
}

void uncountWaiting(CharaObject* chara) {
    SimTile* spot = chara->countedSpot;
    if (!spot) return;
    // The counter may already be gone; the passenger's spot is still cleared.
    if (WaitingCount::s_pInstance) {
        WaitingCount::s_pInstance->add(spot->getParam(TILE_PARAM_GROUP).getInt(), chara->param(CHARA_PARAM_COLOR).getInt() & 3, -1);
    }
    chara->countedSpot = nullptr;
}

void freeWaitPlace(CharaObject* chara) {
    SimTile* tile = chara->tileParam(CHARA_PARAM_TILE);
    if (!tile) return;
    const int lane = chara->param(CHARA_PARAM_WAIT_LANE).getInt();
    const int place = chara->param(CHARA_PARAM_WAIT_PLACE).getInt();
    // Clears the place only if this passenger holds it, so a stale lane or place cannot evict
    // another.
    if (tile->getWaitObject(lane, place) == chara) tile->removeWaitObject(lane, place);
}

}  // namespace State
