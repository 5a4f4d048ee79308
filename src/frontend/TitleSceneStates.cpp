/*
 * Runs the title screen's demo. The first state places the camera and requests the second, whose
 * frame step advances objects, trains and the sprite layer, then starts rushes and trains, and at
 * the end clears old trouble and updates the tiles. The states declare no data of their own: phase
 * and timers live in the scene object, which the casts take to be a TitleScene.
 */
#include "frontend/TitleSceneStates.h"

#include "frontend/TitleScene.h"
#include "math/CMath_ios.h"
#include "math/ObjHitManager.h"
#include "platform/Device.h"
#include "sim/TrainManager.h"
#include "stage/GlobalParam.h"
#include "stage/StageData.h"
#include "world/ObjectManager.h"
#include "world/SimTile.h"
#include "world/SimTileData.h"
#include "world/TileEvent.h"
#include "world/TitleSpriteLayer.h"

namespace {
const engine::Vec2 kDemoCamera(6, 6);
// Trouble in the demo ends by itself once its tile's countdown reaches this level.
constexpr int kDemoTroubleLevel = 4;
constexpr float kSpawnTick = 0.1f;
constexpr float kRushPauseMin = 5.0f;
constexpr float kRushPauseMax = 20.0f;
constexpr float kTrainPauseMax = 3.0f;
constexpr int kTrainAttempts = 11;
}  // namespace

void SceneState_TitleInit::onInit(BaseScene* scene) {
    auto* title = static_cast<TitleScene*>(scene);
    if (title->getLayer()) title->getLayer()->setPosition(kDemoCamera);
    scene->changeStateRequest("title_main");
}

void SceneState_TitleMain::onInit(BaseScene* scene) {
    auto* title = static_cast<TitleScene*>(scene);
    // With both timers at zero the demo opens without a pause: the first frame already starts a
    // rush, and any dt above zero lets a train be tried.
    title->step = 0;
    title->rushTimer = 0.0f;
    title->trainTimer = 0.0f;
}

void SceneState_TitleMain::onMain(BaseScene* scene) {
    auto* title = static_cast<TitleScene*>(scene);
    const float dt = Lib::Device::getInstance()->getDeltaTime();
    ObjectManager::getInstance()->onUpdate(dt);
    TrainManager::getInstance()->onUpdate(dt);
    if (title->getLayer()) title->getLayer()->onUpdate(dt);

    if (title->step == 0) {
        title->rushTimer -= dt;
        if (title->rushTimer <= 0.0f) {
            title->rushCount = 0;
            title->step = 1;
            title->rushTimer = 0.0f;
        }
    } else {
        // In this phase rushTimer counts up. With frames of 0.04 s it gathers 0.04, 0.08, then
        // 0.12, which passes 0.1 and spawns; the 0.02 left over is dropped, so a long frame still
        // gives one tick.
        const float gathered = dt + title->rushTimer;
        if (gathered > kSpawnTick) {
            title->rushTimer = 0.0f;
            title->rushCount += title->createRushChara();
            if (title->rushCount >= StageData::Param::getRushNum(
                                        (*GlobalParam::getInstance())[GLOBAL_PARAM_STAGE].getInt())) {
                title->step = 0;
                title->rushTimer = CMath_ios::frand(kRushPauseMin, kRushPauseMax, 1000);
            }
        } else {
            title->rushTimer = gathered;
        }
    }

    title->trainTimer -= dt;
    if (title->trainTimer < 0.0f) {
        // The next pause is drawn before a track is looked for, so when none of the random picks
        // can take a train the demo waits again instead of trying every frame.
        title->trainTimer = CMath_ios::frand(0, kTrainPauseMax, 1000);
        TrainManager* trains = TrainManager::getInstance();
        const int railCount = trains->getRailCount();
        for (int attempt = 0; attempt < kTrainAttempts && railCount > 0; ++attempt) {
            const int rail = trains->getRailId(CMath_ios::rand(0, railCount - 1));
            if (trains->isCreateTrain(rail)) {
                trains->createTrain(rail, CMath_ios::rand(0, 2));
                break;
            }
        }
    }

    SimTileData* tiles = SimTileData::getInstance();
    AArray<SimTile*>& troubled = tiles->getEventList();
    for (int i = 0; i < troubled.getCount(); ++i) {
        SimTile* tile = troubled.get(i);
        if (tile->getParam(TILE_PARAM_FLOOR_LEVEL).getInt() >= kDemoTroubleLevel) State::clearEvent(tile);
    }
    tiles->onUpdate(dt);
    ObjHitManager::getInstance()->onMain();
}
