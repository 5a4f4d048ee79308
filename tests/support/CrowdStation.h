#pragma once
// A stage built by the station viewer, with a crowd driven frame by frame as the game drives it:
// the frame time, every passenger's state, the collision pass, then the tiles' countdowns.

#include <functional>

#include "engine/scene/Director.h"
#include "math/GameRandom.h"
#include "math/ObjHitManager.h"
#include "platform/Device.h"
#include "sim/TrainManager.h"
#include "sim/WaitingCount.h"
#include "viewers/StationCrowd.h"
#include "viewers/StationViewerScene.h"
#include "world/ObjectManager.h"
#include "world/SimTileData.h"

class CrowdStation {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // `frameTime` is the time of every frame(), the game's own 1/60 s unless a test says otherwise.
    CrowdStation(int stage, unsigned seed, float frame = kFrame) : frameTime(frame) {
        GameRandom::seed(seed);
        StationViewerScene::Options options;
        options.stage = stage;
        options.crowd = 1;  // the crowd's set-up; the test lets its own passengers in
        scene = StationViewerScene::create(options);
        if (!scene) return;
        scene->retain();
        crowd = std::make_unique<StationCrowd>(scene->getLayer());
        ObjHitManager* hits = ObjHitManager::getInstance();
        hits->setEnable(true);
        for (int floor = 0; floor < 8; ++floor) hits->setHitAttr(floor + 2, floor + 2, true);
    }
    ~CrowdStation() {
        ObjectManager::deleteInstance();
        TrainManager::deleteInstance();
        ObjHitManager::deleteInstance();
        WaitingCount::deleteInstance();
        SimTileData::deleteInstance();
        if (scene) scene->release();
        engine::Director::destroyInstance();
    }
    CrowdStation(const CrowdStation&) = delete;
    CrowdStation& operator=(const CrowdStation&) = delete;

    bool built() const { return scene != nullptr; }

    void frame() {
        Lib::Device::getInstance()->onUpdate(frameTime);
        ObjectManager::getInstance()->onUpdate(frameTime);
        ObjHitManager::getInstance()->onMain();
        SimTileData::getInstance()->onUpdate(frameTime);
    }

    const float frameTime;
    StationViewerScene* scene = nullptr;
    std::unique_ptr<StationCrowd> crowd;
};
