/*
 * Runs a station through its phases: caption, tutorial pages, then play broken by short rushes
 * until the stage-end flag leads to game over. A state sets itself up in onInit, works once a
 * frame in onMain, cleans up in onDestroy and moves on through changeStateRequest. The states
 * share the scene's step and elapsed fields, so the caption, tutorial and rush set step back to 0
 * on entry. The spawn timer and rush count live in GlobalParam instead, so they carry over from
 * one stretch of play to the next.
 */
#include "game/GameStates.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/ExitPeopleRequest.h"
#include "game/GameScene.h"
#include "game/Tutorial.h"
#include "math/CMath_ios.h"
#include "platform/Device.h"
#include "platform/SoundManager.h"
#include "scene/SceneStateManager.h"
#include "sim/TrainManager.h"
#include "stage/GlobalParam.h"
#include "stage/StageData.h"
#include "ui/GameFont.h"
#include "ui/TouchSprite.h"
#include "ui/UIDialog.h"
#include "world/GameSpriteLayer.h"
#include "world/ObjectManager.h"
#include "world/SimTileData.h"

namespace {

constexpr float kStartCaptionSize = 60.0f;
constexpr float kCaptionFade = 0.5f;
constexpr float kCaptionHold = 1.0f;
constexpr float kStartBackSeconds = 2.0f;
constexpr float kSpawnInterval = 5.0f;
constexpr int kGroupSize = 10;
constexpr int kGroupRate = 2;
constexpr float kRushCaptionSeconds = 1.0f;
constexpr int kGameTutorialPages = 6;
constexpr float kPictureCloseSeconds = 0.25f;
const engine::Vec2 kScreenCentre{320.0f, 568.0f};

// The cast is unchecked, so these states may be run only by a GameScene.
GameScene* game(BaseScene* scene) { return static_cast<GameScene*>(scene); }
float frameTime() { return Lib::Device::getInstance()->getDeltaTime(); }
GlobalParam& globals() { return *GlobalParam::getInstance(); }

int exitCount() { return SimTileData::getInstance()->getExitList().getCount(); }

// A batch at a random exit of a random colour; nothing on a station without exits.
void addExitRequest(GameScene* scene, int remaining, int rate) {
    // Returning here also keeps the range for the random exit from becoming 0 to -1.
    if (exitCount() == 0) return;
    ExitPeopleRequest* request = new ExitPeopleRequest;
    // Exits count from 0, so a station with four exits asks for 0 to 3.
    request->exit = CMath_ios::rand(0, exitCount() - 1);
    request->colour = CMath_ios::rand(0, 2);
    request->rate = rate;
    request->remaining = remaining;
    // The scene's list owns the request from here on.
    scene->exitRequests.add(request);
}

bool stageEnded() { return globals()[GLOBAL_PARAM_STAGE_END].getBool(); }

}  // namespace

void registerGameStates() {
    // The names are the ones passed to changeStateRequest, so renaming a state means changing its
    // requests too.
    SceneStateManager* states = SceneStateManager::getInstance();
    states->addState("init", new SceneState_Init);
    states->addState("tutorial", new SceneState_Tutorial);
    states->addState("game", new SceneState_Game);
    states->addState("gameover", new SceneState_GameOver);
    states->addState("clear", new SceneState_Clear);
    states->addState("rush", new SceneState_Rush);
    states->addState("pause", new SceneState_Pause);
}

// ---- "init": the station's name over a backdrop for 2 s.

void SceneState_Init::onInit(BaseScene* base) {
    GameScene* scene = game(base);
    scene->startBack = engine::Sprite::create("start_back.png");
    if (scene->startBack) {
        scene->startBack->setPosition(kScreenCentre);
        scene->addChild(scene->startBack);
        scene->startBack->runAction(engine::Sequence::create(engine::DelayTime::create(kStartBackSeconds),
                                                             engine::CallFunc::create([scene] {
                                                                 scene->startBack->removeFromParent();
                                                                 // onDestroy tests this pointer, so it must be null
                                                                 // once the backdrop has been removed.
                                                                 scene->startBack = nullptr;
                                                             })));
    }
    scene->startCaption = engine::Label::create(StageData::Param::getMapName(scene->stage, false), kGameFont,
                                                kStartCaptionSize);
    scene->startCaption->setPosition(kScreenCentre);
    // Starting invisible keeps the caption from flashing at full strength before its fade begins.
    scene->startCaption->setOpacity(0);
    scene->startCaption->setColor({255, 255, 255});
    scene->addChild(scene->startCaption);
    // The caption takes 0.5 + 1.0 + 0.5 = 2 s, as long as the backdrop stays. Only then does
    // SceneStepInit raise step to 1, which onMain waits for.
    scene->startCaption->runAction(engine::Sequence::create(
        engine::FadeIn::create(kCaptionFade), engine::DelayTime::create(kCaptionHold),
        engine::FadeOut::create(kCaptionFade), engine::CallFunc::create([scene] { scene->SceneStepInit(); })));
    scene->step = 0;
    scene->elapsed = 0.0f;
    // With the timer at 0, the first frame of play that has a rush count above 0 adds a group at
    // once instead of waiting 5 s.
    globals()[GLOBAL_PARAM_SPAWN_TIMER].setFloat(0.0f);
}

void SceneState_Init::onMain(BaseScene* base) {
    GameScene* scene = game(base);
    // Only the layer is updated during the caption; the object and train managers are first
    // updated in play.
    scene->layer->onUpdate(frameTime());
    if (scene->step == 0) scene->elapsed += frameTime();
    if (scene->step == 1) scene->changeStateRequest("tutorial");
}

void SceneState_Init::onDestroy(BaseScene* base) {
    GameScene* scene = game(base);
    if (scene->startCaption) {
        // The caption's last action raises step, and in the tutorial a step of 1 would mean that a
        // dialog is open.
        scene->startCaption->stopAllActions();
        scene->startCaption->removeFromParent();
        scene->startCaption = nullptr;
    }
    if (scene->startBack) {
        scene->startBack->stopAllActions();
        scene->startBack->removeFromParent();
        scene->startBack = nullptr;
    }
}

// ---- "tutorial": the game's pages not yet seen, one after the other.

void SceneState_Tutorial::onInit(BaseScene* base) {
    // Here step 0 looks for the next unseen page, 1 waits for a dialog's answer and 2 waits for a
    // touch on a picture.
    game(base)->step = 0;
    game(base)->dialog = nullptr;
}

void SceneState_Tutorial::onMain(BaseScene* base) {
    GameScene* scene = game(base);
    switch (scene->step) {
        case 0:
            // The search starts again at page 0 after each page, so it relies on getTutorial no
            // longer reporting a page that has been started. At most one page is started in a
            // frame.
            for (int i = 0; i < kGameTutorialPages; ++i) {
                const std::string key = "game_init" + std::to_string(i);
                const int kind = Tutorial::getTutorial(key);
                if (kind == Tutorial::kPicturePage) {
                    // Cleared before the picture appears, so that the touch that closed an earlier
                    // picture does not close this one too.
                    scene->pictureTouched = false;
                    // A picture that cannot be shown is passed over (it counts as seen).
                    if (Tutorial::startPicture(key, scene, &scene->tutorialPicture)) scene->step = 2;
                    return;
                }
                if (kind == Tutorial::kDialogPage) {
                    // If the dialog cannot be started, step stays 0 and the search runs again in
                    // the next frame.
                    if (Tutorial::startDialog(key, scene, &scene->dialog)) scene->step = 1;
                    return;
                }
            }
            // Reached only when none of the keys game_init0 to game_init5 has a page left to show.
            scene->changeStateRequest("game");
            break;
        case 1:
            // A selection of -1 means that no button has been chosen yet.
            if (scene->dialog && scene->dialog->getSelected() != -1) {
                scene->dialog->close(true, true);
                scene->dialog = nullptr;
                scene->step = 0;
            }
            break;
        case 2:
            if (scene->tutorialPicture && scene->pictureTouched) {
                scene->tutorialPicture->runAction(engine::Sequence::create(
                    engine::EaseSineInOut::create(engine::ScaleTo::create(kPictureCloseSeconds, 0.0f)),
                    engine::RemoveSelf::create()));
                // The picture still shrinks for 0.25 s and then removes itself. Letting go of it
                // now means the scene holds no pointer to a removed node, and the next page can
                // open meanwhile.
                scene->tutorialPicture = nullptr;
                scene->step = 0;
            }
            break;
        default: break;
    }
}

// ---- "game": play, an extra group every 5 s, and a rush after the stage's departures.

void SceneState_Game::onMain(BaseScene* base) {
    GameScene* scene = game(base);
    const float dt = frameTime();
    ObjectManager::getInstance()->onUpdate(dt);
    TrainManager::getInstance()->onUpdate(dt);
    scene->layer->onUpdate(dt);
    // Tested after the updates, which may end the stage, and before the spawning, so a finished
    // game gets no further group or rush.
    if (stageEnded()) {
        scene->changeStateRequest("gameover");
        return;
    }
    GlobalParam& g = globals();
    if (g[GLOBAL_PARAM_RUSH_COUNT].getInt() > 0) {
        // The timer counts down and restarts at a full 5 s, dropping any overshoot: with frames of
        // 0.3 s a group comes every 17 frames, or 5.1 s.
        float t = g[GLOBAL_PARAM_SPAWN_TIMER].getFloat() - dt;
        if (t <= 0.0f) {
            addExitRequest(scene, kGroupSize, kGroupRate);
            t = kSpawnInterval;
        }
        g[GLOBAL_PARAM_SPAWN_TIMER].setFloat(t);
    } else {
        // Refilled before leaving, because a count still at 0 would ask for another rush in the
        // first frame after this one. The spawn timer is left alone and stands still during the
        // rush.
        g[GLOBAL_PARAM_RUSH_COUNT].setInt(StageData::Param::getRushInterval(scene->stage));
        scene->changeStateRequest("rush");
    }
}

// ---- "rush": one large batch at one exit, with its caption for 1 s.

void SceneState_Rush::onInit(BaseScene* base) {
    GameScene* scene = game(base);
    scene->step = 0;
    scene->elapsed = 0.0f;
    scene->telop = engine::Sprite::create("telop_rush.png");
    if (scene->telop) {
        scene->telop->setPosition(kScreenCentre);
        scene->addChild(scene->telop);
    }
    const int rush = StageData::Param::getRushNum(scene->stage);
    // The rate is a fifth of the batch in whole numbers: a rush of 52 gets a rate of 10.
    addExitRequest(scene, rush, rush / 5);
    Lib::SoundManager::getInstance()->playEffect("se_fever.mp3", false, 0.0f);
    Lib::SoundManager::getInstance()->playEffect("se_rush.mp3", false, 0.0f);
}

void SceneState_Rush::onMain(BaseScene* base) {
    GameScene* scene = game(base);
    const float dt = frameTime();
    ObjectManager::getInstance()->onUpdate(dt);
    TrainManager::getInstance()->onUpdate(dt);
    scene->elapsed += dt;
    if (scene->elapsed > kRushCaptionSeconds) {
        scene->elapsed = 0.0f;
        scene->changeStateRequest("game");  // leaving the rush takes its caption away
    }
    scene->layer->onUpdate(dt);
    // If the caption's time and the stage end in the same frame, this is the later of two
    // requests. Should "game" be entered all the same, its onMain tests the same flag.
    if (stageEnded()) scene->changeStateRequest("gameover");
}

void SceneState_Rush::onDestroy(BaseScene* base) {
    GameScene* scene = game(base);
    // The caption is null when its picture could not be loaded.
    if (!scene->telop) return;
    scene->telop->removeFromParent();
    scene->telop = nullptr;
}
