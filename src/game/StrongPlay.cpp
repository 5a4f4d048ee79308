#include "game/StrongPlay.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "sim/CharaObject.h"
#include "sim/CharaParam.h"
#include "sim/TrainManager.h"
#include "sim/TrainWaves.h"
#include "sim/WaitingCount.h"
#include "ui/Slider.h"
#include "world/ObjectManager.h"
#include "world/SimTile.h"

namespace {

constexpr int kColours = 3;
constexpr int kOverflowCount = 19;
// Seconds: a gauge this far from full counts about a third as much as one filling now.
constexpr float kFillHorizon = 1.5f;
// Someone still walking to a spot may miss the train, so counts half.
constexpr float kWalkingShare = 0.5f;
// A passenger let off to change trains weighs about as much as one taken away from a spot of
// average crowd (found by batches of games: 0.7 to 2 play alike, 0 much worse).
constexpr float kTransferCost = 1.2f;

struct SpotLoad {
    float waiting[kColours] = {};
    float coming[kColours] = {};
};

// How much a passenger taken from a spot with `crowd` on it is worth: much more near overflow.
float urgency(float crowd) {
    return 1.0f / (static_cast<float>(kOverflowCount + 1) - std::min(crowd, static_cast<float>(kOverflowCount)));
}

std::unordered_map<const SimTile*, SpotLoad> loadsBySpot() {
    std::unordered_map<const SimTile*, SpotLoad> loads;
    const ObjectManager* objects = ObjectManager::getInstance();
    for (int i = 0; i < objects->getPassengerCount(); ++i) {
        const CharaObject* chara = static_cast<const CharaObject*>(objects->getPassenger(i));
        const int colour = chara->param(CHARA_PARAM_COLOR).getInt() & 3;
        if (colour >= kColours) continue;  // leaving the station
        if (chara->countedSpot) {
            loads[chara->countedSpot].waiting[colour] += 1.0f;
        } else if (chara->reservedTile) {
            loads[chara->reservedTile].coming[colour] += 1.0f;
        }
    }
    return loads;
}

}  // namespace

int neededTrainColour() {
    const TrainManager* trains = TrainManager::getInstance();
    const Slider* slider = trains->getSlider();
    if (!slider) return -1;
    const std::unordered_map<const SimTile*, SpotLoad> loads = loadsBySpot();
    const float fillPerSecond = std::max(1.0f, slider->allLots()) / 5.0f;
    // What one more passenger costs wherever the transfers of a train go: the station's mean urgency.
    float urgencySum = 0.0f;
    int spots = 0;
    for (int i = 0; i < trains->getRailCount(); ++i) {
        const RAIL_INFO* rail = trains->getRailInfo(trains->getRailId(i));
        for (int s = 0; s < rail->goalTiles.getCount(); ++s, ++spots)
            urgencySum += urgency(static_cast<float>(rail->goalTiles.get(s)->getParam(TILE_PARAM_WAIT_NUM).getInt()));
    }
    const float meanUrgency = spots ? urgencySum / static_cast<float>(spots) : 0.0f;
    float need[kColours] = {};
    for (int i = 0; i < trains->getRailCount(); ++i) {
        const RAIL_INFO* rail = trains->getRailInfo(trains->getRailId(i));
        if (!trains->isCreateTrain(rail->id)) continue;
        const float pace = rail->mark == 1 ? 0.5f : rail->mark == 2 ? 1.5f : 1.0f;
        const float secondsToFill = (100.0f - rail->gaugeValue) / (fillPerSecond * pace);
        const float soon = std::exp(-secondsToFill / kFillHorizon);
        // A train lets off waves of one passenger a spot; while passengers of the track's mark wait,
        // a wave per nine of them leaves the station instead of changing to another track.
        const int leavingWaves = WaitingCount::getInstance()->getRail(rail->id, rail->mark) / kWaitingPerExitWave;
        for (int c = 0; c < kColours; ++c) {
            const int transfers = std::max(0, kWaveLimit[c] - leavingWaves) * rail->goalTiles.getCount();
            need[c] -= soon * kTransferCost * meanUrgency * static_cast<float>(transfers);
        }
        for (int s = 0; s < rail->goalTiles.getCount(); ++s) {
            const SimTile* spot = rail->goalTiles.get(s);
            const auto load = loads.find(spot);
            if (load == loads.end()) continue;
            const float crowd = static_cast<float>(spot->getParam(TILE_PARAM_WAIT_NUM).getInt());
            const float worth = soon * urgency(crowd);
            for (int c = 0; c < kColours; ++c)
                need[c] += worth * (load->second.waiting[c] + kWalkingShare * load->second.coming[c]);
        }
    }
    const int best = static_cast<int>(std::max_element(need, need + kColours) - need);
    return need[best] < 0.0f ? kFewestTrains : best;
}
