// Whole stations at work: the crowd walks in, trains run on every track at the pace of a slider
// at even shares, and five minutes of play keep every passenger accounted for, at 1/30 s frames
// and at the longest frame the game takes (0.1 s).

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "math/GameRandom.h"
#include "math/ObjHitManager.h"
#include "sim/SimAnimation.h"
#include "sim/TrainObject.h"
#include "sim/WaitingCount.h"
#include "stage/StageData.h"
#include "support/TrainStation.h"
#include "ui/Slider.h"
#include "viewers/StationCrowd.h"

namespace {

constexpr int kMinutes = 5;
// Passengers come in during the first four minutes at the game's pace, two a second, at the
// exits in turn; the trains bring the rest.
constexpr float kCrowdSeconds = 240.0f;
constexpr float kCrowdInterval = 0.5f;
// Longer than any walk through the largest station.
constexpr float kLongestWalk = 120.0f;

struct TrafficCase {
    int stage;
    float frame;
};
std::ostream& operator<<(std::ostream& out, const TrafficCase& c) { return out << "stage " << c.stage << " at " << c.frame << " s"; }

class TrainTrafficTest : public TrainStationTest, public ::testing::WithParamInterface<TrafficCase> {
protected:
    void TearDown() override {
        TrainStationTest::TearDown();
        ObjHitManager::deleteInstance();
    }

    // Builds the stage as the station viewer does for a crowd.
    void buildStage(int stage) {
        GameRandom::seed(2026);
        SimAnimation::load();
        GlobalParam& global = *GlobalParam::getInstance();
        global[GLOBAL_PARAM_STAGE].setInt(stage);
        global[GLOBAL_PARAM_TRAIN_LEFT].setInt(StageData::Param::getTrainNum(stage));
        global[GLOBAL_PARAM_RUSH_COUNT].setInt(StageData::Param::getRushInterval(stage));
        ASSERT_TRUE(StationBuild::loadFloors(stage, layer, floors));
        const Vector3 size = StationBuild::worldSize(floors);
        layer->createWorld(size);
        ASSERT_TRUE(StationBuild::buildTileGraph(floors, size));
        StationBuild::setUpProjection(*floors.get(0));
        ObjectManager::getInstance()->createWorld(size);
        ObjectManager::getInstance()->setLayer(layer);
        StationBuild::createGroundObjects(floors);
        trains().createRails(layer, SimTileData::getInstance());
        SimTileData::getInstance()->createExit2ExitLot();
        SimTileData::getInstance()->updateExits();
        Slider* slider = Slider::create();
        scene->addChild(slider);
        slider->onUpdate();
        trains().setSlider(slider);
        SimTileData* world = SimTileData::getInstance();
        for (std::size_t i = 0; i < world->getTileCount(); ++i) {
            if (world->getTiles()[i]->hasFlag(TILE_FLAG_TARGET)) targets.push_back(world->getTiles()[i]);
        }
    }

    // The first reservation or waiting count below zero, or "".
    std::string negativeCount() const {
        for (const SimTile* target : targets) {
            if (target->getParam(TILE_PARAM_RESERVE).getInt() < 0) return "a reservation";
            if (target->getParam(TILE_PARAM_WAIT_NUM).getInt() < 0) return "a spot's waiting number";
        }
        for (int color = 0; color < WaitingCount::kColors; ++color) {
            if (WaitingCount::getInstance()->getTotal(color) < 0) return "the station's waiting count";
            for (int i = 0; i < trains().getRailCount(); ++i) {
                if (WaitingCount::getInstance()->getRail(trains().getRailId(i), color) < 0) return "a track's waiting count";
            }
        }
        return "";
    }

    std::vector<const SimTile*> targets;  // every exit and platform spot
};

TEST_P(TrainTrafficTest, FiveMinutesOfTrainsKeepEveryPassengerAccountedFor) {
    buildStage(GetParam().stage);
    const float frame = GetParam().frame;
    StationCrowd crowd(layer);
    ObjectManager* objects = ObjectManager::getInstance();
    std::set<int> created;
    std::map<int, int> settled;  // passenger id -> the last frame it was made or waited
    std::set<int> tracksServed;
    float crowdTimer = 0.0f;
    const int frames = int(kMinutes * 60 / frame);
    for (int f = 0; f < frames; ++f) {
        crowdTimer -= frame;
        if (float(f) * frame < kCrowdSeconds && crowdTimer <= 0.0f) {
            crowdTimer = kCrowdInterval;
            crowd.enterOne();
        }
        Lib::Device::getInstance()->onUpdate(frame);
        objects->onUpdate(frame);
        trains().onUpdate(frame);
        for (int i = 0; i < objects->getPassengerCount(); ++i) {
            const BaseObject* p = objects->getPassenger(i);
            if (created.insert(p->getId()).second || p->getStateName() == "goal") settled[p->getId()] = f;
        }
        for (int i = 0; i < trains().getTrainCount(); ++i) tracksServed.insert(trains().getTrain(i)->getRailId());
        const std::string negative = negativeCount();
        ASSERT_EQ(negative, "") << "below zero at frame " << f;
    }
    EXPECT_EQ(int(tracksServed.size()), trains().getRailCount()) << "trains on every track";
    // Created = still in the station + carried (boarded or through a gate). Each is counted as it
    // starts to board or to pass the gate, so those on their way out are carried already.
    int inStation = 0;
    for (int i = 0; i < objects->getPassengerCount(); ++i) {
        const BaseObject* p = objects->getPassenger(i);
        const std::string& state = p->getStateName();
        if (state != "exit" && state != "gate" && p->getRequestedState() != "exit") ++inStation;
        if (state == "goal") continue;
        const float walking = float(frames - settled[p->getId()]) * frame;
        EXPECT_LT(walking, kLongestWalk) << "passenger " << p->getId() << " still in \"" << state << "\"";
    }
    const int carried = (*GlobalParam::getInstance())[GLOBAL_PARAM_PEOPLE].getInt();
    EXPECT_EQ(int(created.size()), inStation + carried);
    EXPECT_GT(carried, 0);
}

INSTANTIATE_TEST_SUITE_P(Stations, TrainTrafficTest,
                         ::testing::Values(TrafficCase{1, 1.0f / 30}, TrafficCase{11, 1.0f / 30}, TrafficCase{37, 1.0f / 30},
                                           TrafficCase{1, 0.1f}, TrafficCase{11, 0.1f}, TrafficCase{37, 0.1f}),
                         [](const ::testing::TestParamInfo<TrafficCase>& test) {
                             const int stage = test.param.stage;
                             const std::string name = stage == 1 ? "Takao" : stage == 11 ? "Nakano" : "Shibuya";
                             return name + (test.param.frame == 0.1f ? "_TenFramesASecond" : "");
                         });

}  // namespace
