/*
 * Puts three objects in different states on one tile, clears the tile's event, and checks which of
 * them were asked to change state.
 */
#include <gtest/gtest.h>

#include "support/StationTest.h"
#include "world/BaseObject.h"
#include "world/SimState.h"
#include "world/SimStateManager.h"
#include "world/SimTile.h"
#include "world/TileEvent.h"

namespace {

class ClearEventTest : public StationTest {};

TEST_F(ClearEventTest, ClearingSendsTheQuarrellingAndTheFallenOnTheirWayAndNobodyElse) {
    for (const char* name : {"slip", "angry", "goal", "walk"}) SimStateManager::getInstance()->addState(name, new SimState_Nothing());
    SimTile tile;
    tile.clear();
    // Any value but zero would do: clearing must bring it back to 0.
    tile.getParam(TILE_PARAM_EVENT).setInt(2);
    BaseObject slipping, quarrelling, waiting;
    const struct {
        BaseObject* object;
        const char* state;
        bool walks;
    } cases[] = {{&slipping, "slip", true}, {&quarrelling, "angry", true}, {&waiting, "goal", false}};
    for (const auto& c : cases) {
        c.object->changeStateRequest(c.state);
        // Carries out the request, so none is pending and a change seen after clearEvent was asked
        // for there.
        c.object->changeState();
        tile.getObjectChain()->add(c.object);
    }
    State::clearEvent(&tile);
    EXPECT_EQ(tile.getParam(TILE_PARAM_EVENT).getInt(), 0);
    for (const auto& c : cases) {
        EXPECT_EQ(c.object->isChangeState(), c.walks) << c.state;
        if (c.walks) {
            c.object->changeState();
            EXPECT_EQ(c.object->getStateName(), "walk");
        }
        // The tile's chain links the objects themselves, so each leaves it before it goes out of
        // scope.
        c.object->unLink();
    }
}

}  // namespace
