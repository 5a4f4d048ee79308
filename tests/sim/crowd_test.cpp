// Whole crowds on the real stations, at the game's 1/60 s frames and at the longest frame the
// game takes (0.1 s): everyone reaches where they are bound, stays on walkable cells, and never
// goes long without coming closer to its destination; a seeded crowd is the same to the bit on
// every run.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "math/CMath_ios.h"
#include "sim/CharaObject.h"
#include "sim/StateMove.h"
#include "support/CrowdStation.h"
#include "support/StationTest.h"
#include "world/SimTile.h"

namespace {

constexpr int kCrowd = 200;
constexpr float kStuckLimit = 10.0f;
constexpr float kTimeLimit = 400.0f;

struct CrowdCase {
    int stage;
    float frame;
};
std::ostream& operator<<(std::ostream& out, const CrowdCase& c) { return out << "stage " << c.stage << " at " << c.frame << " s"; }

class CrowdTest : public StationTest, public testing::WithParamInterface<CrowdCase> {};

// On a walkable cell, or gliding on the line between a slope's ends (within its lane).
bool onItsWay(const CharaObject* chara) {
    const Vector3& p = chara->getPosition();
    if (chara->getStateName() == "slope" && chara->param(CHARA_PARAM_PHASE).getInt() == 2) {
        const Vector3 a = chara->param(CHARA_PARAM_STATE_WORK).getPointer<SimTile>()->getPosition();
        const Vector3 b = chara->tileParam(CHARA_PARAM_SLOPE_TO)->getPosition();
        const Vector3 ab = b - a;
        const float t = std::clamp(CMath_ios::vector3Dot(p - a, ab) / CMath_ios::vector3Dot(ab, ab), 0.0f, 1.0f);
        return CMath_ios::vector3Length(p - (a + ab * t)) <= 0.2501f;
    }
    const SimTile* under = State::getTile(p);
    return under && under->isWalkable();
}

// The nearest a passenger has come to its destination (the depth of its tile toward it), and
// since when: standing still and pacing to and fro both leave it where it was.
struct Watch {
    float nearest = 1e9f;
    float since = 0.0f;
};

// Lets `count` passengers in one per `make` call every half second, and watches them until all
// are where `arrived` says, or the time runs out. Reports what went wrong.
void runCrowd(CrowdStation& station, const std::function<bool()>& make, const std::function<bool(CharaObject*)>& arrived,
              int& madeOut, int& arrivedOut) {
    ObjectManager* objects = ObjectManager::getInstance();
    std::map<int, Watch> watches;
    int made = 0;
    float time = 0.0f, spawn = 0.0f;
    int offWalk = 0, stuck = 0;
    while (time < kTimeLimit) {
        if (made < kCrowd && (spawn -= station.frameTime) <= 0.0f) {
            spawn = 0.5f;
            for (int i = 0; i < 8 && made < kCrowd; ++i) made += make() ? 1 : 0;
        }
        station.frame();
        time += station.frameTime;
        int done = 0;
        for (int i = 0; i < objects->getPassengerCount(); ++i) {
            auto* chara = static_cast<CharaObject*>(objects->getPassenger(i));
            if (arrived(chara)) {
                ++done;
                continue;
            }
            const std::string& state = chara->getStateName();
            if (state == "gate" || state == "none") continue;  // stepping out of the station
            if (!onItsWay(chara) && offWalk++ < 5) {
                ADD_FAILURE() << "passenger " << chara->getId() << " in " << state << " off the walkable cells at "
                              << chara->getPosition().x << ", " << chara->getPosition().y << ", "
                              << chara->getPosition().z;
            }
            Watch& w = watches[chara->getId()];
            const SimTile* tile = chara->tileParam(CHARA_PARAM_TILE);
            const float depth = tile ? tile->getDepth(chara->param(CHARA_PARAM_TARGET).getInt()) : 1e9f;
            if (depth < w.nearest) {
                w.nearest = depth;
                w.since = time;
            } else if (time - w.since > kStuckLimit && stuck++ < 5) {
                ADD_FAILURE() << "passenger " << chara->getId() << " in " << state << " no nearer for 10 s at "
                              << chara->getPosition().x << ", " << chara->getPosition().y << ", "
                              << chara->getPosition().z;
                w.since = time;
            }
        }
        arrivedOut = done;
        if (made == kCrowd && objects->getPassengerCount() == done) break;
    }
    madeOut = made;
}

TEST_P(CrowdTest, EveryoneFromEveryExitReachesItsSpot) {
    CrowdStation station(GetParam().stage, 11, GetParam().frame);
    ASSERT_TRUE(station.built());
    int made = 0, arrived = 0;
    runCrowd(
        station, [&] { return station.crowd->enterOne(); },
        [](CharaObject* c) { return c->getStateName() == "goal" && c->param(CHARA_PARAM_PHASE).getInt() != 0; }, made,
        arrived);
    EXPECT_EQ(made, kCrowd);
    EXPECT_EQ(arrived, kCrowd);
}

TEST_P(CrowdTest, EveryoneOffATrainLeavesThroughTheGates) {
    CrowdStation station(GetParam().stage, 12, GetParam().frame);
    ASSERT_TRUE(station.built());
    int made = 0, arrived = 0;
    runCrowd(station, [&] { return station.crowd->leaveOne(); }, [](CharaObject*) { return false; }, made, arrived);
    EXPECT_EQ(made, kCrowd);
    EXPECT_EQ(ObjectManager::getInstance()->getPassengerCount(), 0);
    EXPECT_EQ((*GlobalParam::getInstance())[GLOBAL_PARAM_PEOPLE].getInt(), kCrowd);
}

// At 0.1 s a step is up to 0.18 of a tile, longer than the stretch of a tile in which the latest
// turners turn.
INSTANTIATE_TEST_SUITE_P(Stations, CrowdTest,
                         testing::Values(CrowdCase{1, CrowdStation::kFrame}, CrowdCase{11, CrowdStation::kFrame},
                                         CrowdCase{37, CrowdStation::kFrame}, CrowdCase{1, 0.1f},
                                         CrowdCase{11, 0.1f}, CrowdCase{37, 0.1f}),
                         [](const testing::TestParamInfo<CrowdCase>& test) {
                             const int stage = test.param.stage;
                             const std::string name = stage == 1 ? "Takao" : stage == 11 ? "Nakano" : "Shibuya";
                             return name + (test.param.frame == CrowdStation::kFrame ? "" : "_TenFramesASecond");
                         });

}  // namespace

namespace {

class CrowdDeterminismTest : public StationTest {
protected:
    // Positions (as bits) of a crowd on Shibuya after 60 s, every third passenger carrying a
    // collision shape so that quarrels and falls take part.
    std::vector<std::uint32_t> positionsAfterAMinute(unsigned seed) {
        CrowdStation station(37, seed);
        EXPECT_TRUE(station.built());
        ObjectManager* objects = ObjectManager::getInstance();
        int made = 0;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            if (frame % 30 == 0 && made < 300) {
                for (int i = 0; i < 6; ++i, ++made) {
                    if (made % 2 == 0) {
                        station.crowd->enterOne();
                    } else {
                        station.crowd->leaveOne();
                    }
                    auto* last = static_cast<CharaObject*>(objects->getPassenger(objects->getPassengerCount() - 1));
                    if (made % 3 == 0) last->createObjHit();
                }
            }
            station.frame();
        }
        std::vector<std::uint32_t> bits;
        for (int i = 0; i < objects->getPassengerCount(); ++i) {
            const Vector3& p = objects->getPassenger(i)->getPosition();
            for (float v : {p.x, p.y, p.z}) bits.push_back(std::bit_cast<std::uint32_t>(v));
        }
        incidents = 0;
        for (int i = 0; i < objects->getPassengerCount(); ++i) {
            const std::string& state = objects->getPassenger(i)->getStateName();
            incidents += state == "angry" || state == "slip";
        }
        return bits;
    }
    int incidents = 0;
};

TEST_F(CrowdDeterminismTest, TheSameSeedGivesTheSameCrowdAndAnotherSeedAnother) {
    (*GlobalParam::getInstance())[GLOBAL_PARAM_STAGE].setInt(37);
    const std::vector<std::uint32_t> first = positionsAfterAMinute(2026);
    const int firstIncidents = incidents;
    const std::vector<std::uint32_t> again = positionsAfterAMinute(2026);
    const std::vector<std::uint32_t> other = positionsAfterAMinute(7);
    ASSERT_GT(first.size(), 300u);
    EXPECT_GT(firstIncidents, 0);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

}  // namespace
