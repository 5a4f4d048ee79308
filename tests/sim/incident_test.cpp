// Head-on collisions: who quarrels or falls and how often, where the pair then stands, and that
// nothing keeps pointing at a passenger removed in the middle of it.

#include <gtest/gtest.h>

#include "math/Direction.h"
#include "math/GameRandom.h"
#include "math/ObjHit.h"
#include "sim/StateMove.h"
#include "stage/GlobalParam.h"
#include "support/PassengerTest.h"
#include "world/TileEvent.h"

namespace {

// Sets two walkers head-on on a small plain floor and drives their contacts by hand, so no frame
// loop or collision pass runs. A contact may leave a request on both walkers, changeState applies
// it, and entering the requested state places the pair and marks the tile's event. That chain
// leaves traces on tiles and passengers, which the tests put back between rounds. The last two
// tests set the partner themselves and enter the state directly, without a contact.
class IncidentTest : public PassengerTest {
protected:
    void SetUp() override {
        PassengerTest::SetUp();
        // Both walkers stand on the middle row. The exit lies at (1, 0, 2), right below a's tile,
        // where one case later puts b.
        build({{"#####", "#####", "#a###"}});
        a = walker({1, 0, 1}, State::SIM_DIR_RIGHT);
        b = walker({2, 0, 1}, State::SIM_DIR_LEFT);
        setStage(37);  // Shibuya: hit rate 25
    }
    static void setStage(int stage) { (*GlobalParam::getInstance())[GLOBAL_PARAM_STAGE].setInt(stage); }
    CharaObject* walker(const Vector3& p, int dir) {
        CharaObject* c = loosePassenger(p);
        State::setCurrentTile(c);
        State::changeState(c, "walk");
        // Written after the walk state is entered, so the heading the test asks for is the one
        // that stands, whatever that entry picks.
        c->param(CHARA_PARAM_MOVE_DIR).setInt(dir);
        c->createObjHit();
        return c;
    }
    // One contact as the collision pass reports it: to each of the two.
    void contact() {
        CharaObject::ObjHitCallback(a, a->getObjHit(), b->getObjHit());
        CharaObject::ObjHitCallback(b, b->getObjHit(), a->getObjHit());
    }
    // A contact sets collided on both even when nothing starts, so repeated trials need the flag
    // and any pending request cleared first.
    void reset() {
        for (CharaObject* c : {a, b}) {
            c->collided = false;
            c->changeStateRequest("");
        }
    }
    CharaObject* a = nullptr;
    CharaObject* b = nullptr;
};

TEST_F(IncidentTest, AHeadOnPairStartsSomethingAtTheStagesRateAndAFallFourTimesInTen) {
    GameRandom::seed(3);
    const int trials = 4000;
    int incidents = 0, falls = 0;
    for (int i = 0; i < trials; ++i) {
        reset();
        contact();
        EXPECT_TRUE(a->collided && b->collided);
        // Asking a alone is enough, because an incident involves both: the checks below find each
        // as the other's partner and both in the same state.
        if (!a->isChangeState()) continue;
        ++incidents;
        EXPECT_EQ(a->param(CHARA_PARAM_HIT_PARTNER).getPointer<CharaObject>(), b);
        EXPECT_EQ(b->param(CHARA_PARAM_HIT_PARTNER).getPointer<CharaObject>(), a);
        a->changeState();
        b->changeState();
        EXPECT_EQ(a->getStateName(), b->getStateName());
        falls += a->getStateName() == "slip";
        // An incident can shift the pair and mark their tiles, and a floor level above 0 blocks
        // further reactions. Positions go back before setCurrentTile, which finds the tile from
        // the position.
        State::changeState(a, "walk");
        State::changeState(b, "walk");
        tile(1, 0, 1)->getParam(TILE_PARAM_FLOOR_LEVEL).setInt(0);
        tile(1, 0, 1)->getParam(TILE_PARAM_EVENT).setInt(0);
        tile(2, 0, 1)->getParam(TILE_PARAM_EVENT).setInt(0);
        a->setPosition(Vector3(1, 0, 1));
        b->setPosition(Vector3(2, 0, 1));
        State::setCurrentTile(a);
        State::setCurrentTile(b);
    }
    // Each of the two draws once (0..100 against 25): 26 in 101, and a pair 1 - (75/101)^2.
    const double pair = 1.0 - (75.0 / 101.0) * (75.0 / 101.0);
    // The expected share is about 0.449. Over 4000 trials its standard deviation is near 0.008, so
    // 0.03 leaves almost four of them; falls, counted over some 1800 incidents, have about 0.012
    // against 0.05.
    EXPECT_NEAR(double(incidents) / trials, pair, 0.03);
    EXPECT_NEAR(double(falls) / incidents, 40.0 / 101.0, 0.05);
}

TEST_F(IncidentTest, OnlyHeadOnWalkersOnPlainFloorReactAndOnlyOnceInTheirLives) {
    struct Case {
        const char* what;
        int bDir;
        int floorLevel;   // of a's tile
        bool bOnTarget;   // b stands on the exit
        bool reacts;
    };
    const Case cases[] = {
        {"head-on", State::SIM_DIR_LEFT, 0, false, true},
        {"at right angles", State::SIM_DIR_UPPER, 0, false, false},
        {"the same way", State::SIM_DIR_RIGHT, 0, false, false},
        {"trouble already showing", State::SIM_DIR_LEFT, 1, false, false},
        {"the partner on a gate", State::SIM_DIR_LEFT, 0, true, false},
    };
    // With 51 hits in 101 draws a pair reacts about three times in four, so 200 contacts without
    // one mean that the case is ruled out.
    setStage(99);  // rate 50: a few hundred contacts settle it
    for (const Case& c : cases) {
        int reacted = 0;
        // Written for every case, since the level 1 of one case would otherwise also block the
        // next.
        tile(1, 0, 1)->getParam(TILE_PARAM_FLOOR_LEVEL).setInt(c.floorLevel);
        b->setPosition(c.bOnTarget ? Vector3(1, 0, 2) : Vector3(2, 0, 1));
        State::setCurrentTile(b);
        for (int i = 0; i < 200; ++i) {
            reset();
            // reset() leaves the heading alone, so b's direction is set again for each contact.
            b->param(CHARA_PARAM_MOVE_DIR).setInt(c.bDir);
            contact();
            reacted += a->isChangeState();
            contact();  // a second contact never starts anything
        }
        EXPECT_EQ(reacted > 0, c.reacts) << c.what;
    }
}

// A tile reaches half a unit to each side of its centre. With b at 1.2, a goes to 0.9 and is still
// on tile 1; with b at 2.0 it would go to 1.7, past the edge at 1.5, so it stays at 1.45.
TEST_F(IncidentTest, ThePairStandsBesideEachOtherOrKeepsItsPlaceWhenThatWouldLeaveItsTile) {
    struct Case {
        const char* state;
        float ax, bx;
        bool moves;
        int facing;  // a's, after
    };
    const Case cases[] = {
        {"angry", 1.0f, 1.2f, true, State::SIM_DIR_RIGHT},
        {"angry", 1.45f, 2.0f, false, 2},  // keeps the facing it had
        {"slip", 1.45f, 2.0f, false, State::SIM_DIR_RIGHT},
    };
    for (const Case& c : cases) {
        a->setPosition(Vector3(c.ax, 0, 1));
        b->setPosition(Vector3(c.bx, 0, 1));
        State::setCurrentTile(a);
        // A known facing beforehand tells a kept one from one that the state sets: a quarrel
        // without a move keeps it, a fall turns a to the right all the same.
        a->param(CHARA_PARAM_ANIME_DIR).setInt(2);
        // The partner has to be known before the state is entered, because a's new place is
        // measured from b.
        a->param(CHARA_PARAM_HIT_PARTNER).setPointer(b);
        State::changeState(a, c.state);
        EXPECT_NEAR(a->getPosition().x, c.moves ? c.bx - 0.3f : c.ax, 1e-6f) << c.state << " " << c.ax;
        EXPECT_EQ(a->param(CHARA_PARAM_ANIME_DIR).getInt(), c.facing) << c.state << " " << c.ax;
        EXPECT_EQ(a->getAnimationName(), std::string(c.state) == "slip" ? "slip" : "stand");
        EXPECT_EQ(a->tileParam(CHARA_PARAM_TILE)->getParam(TILE_PARAM_EVENT).getInt(), std::string(c.state) == "slip" ? 2 : 1);
        State::changeState(a, "walk");
        a->tileParam(CHARA_PARAM_TILE)->getParam(TILE_PARAM_EVENT).setInt(0);
    }
}

TEST_F(IncidentTest, APassengerRemovedInAQuarrelLeavesItsPartnerNothingToPointAt) {
    a->param(CHARA_PARAM_HIT_PARTNER).setPointer(b);
    b->param(CHARA_PARAM_HIT_PARTNER).setPointer(a);
    State::changeState(a, "angry");
    State::changeState(b, "angry");
    // Fetched while a still exists, since the tile has to be inspected after the delete.
    SimTile* quarrel = a->tileParam(CHARA_PARAM_TILE);
    // The fixture's list lets go of a first, so it does not keep a pointer to a deleted passenger.
    std::erase(loose, a);
    delete a;
    a = nullptr;
    EXPECT_EQ(b->param(CHARA_PARAM_HIT_PARTNER).getPointer<CharaObject>(), nullptr);
    // Whether b shares the tile depends on where the quarrel put it. Either way the chain must
    // start with b or be empty, with no link left to a.
    EXPECT_EQ(quarrel->getObjectChain()->getNext(), b->tileParam(CHARA_PARAM_TILE) == quarrel ? b : nullptr);
    State::clearEvent(b->tileParam(CHARA_PARAM_TILE));
    // changeState applies only what has been requested, so reaching walk shows that b was released
    // although its partner is gone.
    b->changeState();
    EXPECT_EQ(b->getStateName(), "walk");
}

}  // namespace
