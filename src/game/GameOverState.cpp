// "gameover": the failure caption, or the quit caption after the quit question (and, after an
// overflow, the camera on the passenger who overflowed), then after 3 s the result with the
// station's best three.
#include "engine/scene/Sprite.h"
#include "game/DailyChallenge.h"
#include "game/GameOutcome.h"
#include "game/GameRecorder.h"
#include "game/GameScene.h"
#include "game/GameStates.h"
#include "game/Ranking.h"
#include "platform/Device.h"
#include "platform/DeviceLanguage.h"
#include "platform/GameCenter.h"
#include "platform/NativeCodeAd.h"
#include "platform/PlatformSettings.h"
#include "platform/SoundManager.h"
#include "sim/CharaObject.h"
#include "sim/CharaParam.h"
#include "stage/GlobalParam.h"
#include "world/BaseObject.h"
#include "world/GameSpriteLayer.h"
#include "world/ObjectManager.h"

namespace {

constexpr float kResultDelay = 3.0f;
constexpr float kOverflowZoom = 4.0f;
const engine::Vec2 kScreenCentre{320.0f, 568.0f};

// The passenger who overflowed, if it is still one of the station's passengers (the slot is not
// cleared when a passenger goes).
BaseObject* overflowPassenger() {
    BaseObject* held = (*GlobalParam::getInstance())[GLOBAL_PARAM_OVERFLOW_CHARA].getPointer<BaseObject>();
    if (!held) return nullptr;
    ObjectManager* objects = ObjectManager::getInstance();
    for (int i = 0; i < objects->getPassengerCount(); ++i) {
        if (objects->getPassenger(i) == held) return held;
    }
    return nullptr;
}

}  // namespace

void SceneState_GameOver::onInit(BaseScene* base) {
    GameScene* scene = static_cast<GameScene*>(base);
    GlobalParam& g = *GlobalParam::getInstance();
    GameOutcome& outcome = lastGameOutcome();
    // Nobody comes in any more once the game has ended.
    clearExitRequests(scene->exitRequests);

    BaseObject* overflowed = overflowPassenger();
    if (outcome.end == GameOutcome::End::None) {  // not a quit: the end flag was set
        outcome.end = g[GLOBAL_PARAM_OVERFLOW_CHARA].getPointer<void>() ? GameOutcome::End::Overflow
                                                                        : GameOutcome::End::LastTrain;
    }
    if (overflowed) {
        outcome.overflowSpot = static_cast<CharaObject*>(overflowed)->param(CHARA_PARAM_TARGET).getInt();
        const Vector3& p = overflowed->getPosition();
        scene->layer->moveTargetFloor(static_cast<int>(p.y));
        // The point on the shown floor: a target with height would never be reached.
        scene->layer->moveTargetPosition(Vector3(p.x, 0.0f, p.z));
        scene->layer->moveTargetScale(kOverflowZoom);
    }
    Lib::SoundManager* sound = Lib::SoundManager::getInstance();
    sound->stopSound();
    sound->playEffect("se_gameover2.mp3", false, 0.0f);
    sound->playEffect("se_gameover.mp3", false, 0.0f);
    // A quit is no defeat: its caption says the game was quit.
    const char* captionPicture = outcome.end == GameOutcome::End::Quit ? "telop_quit.png" : "telop_failed.png";
    if (engine::Sprite* caption = engine::Sprite::create(captionPicture)) {
        caption->setPosition(kScreenCentre);
        scene->addChild(caption);
    }
    scene->step = 0;
    scene->elapsed = 0.0f;
}

void SceneState_GameOver::onMain(BaseScene* base) {
    GameScene* scene = static_cast<GameScene*>(base);
    if (scene->step != 0) return;
    const float dt = Lib::Device::getInstance()->getDeltaTime();
    scene->elapsed += dt;
    scene->layer->onUpdate(dt);
    if (scene->elapsed <= kResultDelay) return;
    Lib::NativeCodeAd::showInter();
    const GlobalParam& g = *GlobalParam::getInstance();
    const std::string text =
        _calc_score(g.slots[GLOBAL_PARAM_STAGE].getInt(), g.slots[GLOBAL_PARAM_PEOPLE].getInt());
    scene->step = 1;
    scene->elapsed = 0.0f;
    scene->openResult(text);
}

std::string SceneState_GameOver::_calc_score(int stage, int score) {
    Lib::GameCenter::postHighScore(Lib::PlatformSettings::kScoreBoardPrefix + std::to_string(Ranking::scoreBoard(stage)),
                                   score);
    // A daily result is kept as its date's best when the game has ended, never among the station's own.
    if (const int date = GameRecorder::currentDailyDate()) {
        return Ranking::dailyResultText(score, dailyBest(date), Lib::isJapaneseDevice());
    }
    return Ranking::resultText(score, Ranking::enter(stage, score), Lib::isJapaneseDevice());
}
