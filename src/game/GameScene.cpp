/*
 * Builds one station and runs a game on it. init loads the floors, fills the shared managers,
 * creates the controls and requests the "init" state; after that onUpdate is the way in for every
 * frame. It deals with an open quit question first, otherwise it runs stepGame as often as the
 * pace asks, and each step lets the state manager act before passengers, score and collisions
 * follow. The ending travels through lastGameOutcome(): once its end is no longer None, play time
 * and tally stop, a picture of the station is taken, and the result dialog's buttons lead to the
 * next scene. Tiles, rails, objects and global parameters are reached through singletons, so init
 * has to fill them before a state runs and onExit takes the world down.
 */
#include "game/GameScene.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/platform/PosixFile.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "game/DialogStyle.h"
#include "game/FloorLabels.h"
#include "game/GameOutcome.h"
#include "game/GameRecorder.h"
#include "game/GameStates.h"
#include "game/GameWorld.h"
#include "game/HelpOverlay.h"
#include "game/HowToPlay.h"
#include "game/OverflowWarning.h"
#include "game/PaceControls.h"
#include "game/PauseVeil.h"
#include "game/Ranking.h"
#include "game/RetryScene.h"
#include "game/SceneAfterGame.h"
#include "game/ScorePanel.h"
#include "game/SettingsPanel.h"
#include "game/SummaryPanel.h"
#include "game/Tutorial.h"
#include "math/CMath_ios.h"
#include "math/GameRandom.h"
#include "math/ObjHitManager.h"
#include "platform/Device.h"
#include "platform/DeviceLanguage.h"
#include "platform/GameCenter.h"
#include "platform/NativeCodeAd.h"
#include "platform/PlatformSettings.h"
#include "platform/SoundManager.h"
#include "scene/SceneState.h"
#include "scene/SceneStateManager.h"
#include "sim/CreateChara.h"
#include "sim/SimAnimation.h"
#include "sim/TrainManager.h"
#include "sim/WaitingCount.h"
#include "stage/GameTally.h"
#include "stage/GlobalParam.h"
#include "stage/StageData.h"
#include "ui/Notice.h"
#include "ui/ScreenBorders.h"
#include "ui/Slider.h"
#include "ui/UIDialog.h"
#include "world/GameSpriteLayer.h"
#include "world/ObjectManager.h"
#include "world/SimTile.h"
#include "world/SimTileData.h"
#include "world/StationBuild.h"
#include "world/TMXObject.h"

namespace {

constexpr float kGameZoom = 1.5f;
constexpr float kButtonScale = 0.5f;
// Large enough to hit with a mouse in the window the game opens in.
constexpr float kFloorButtonScale = 0.75f;
// The base of the stacking order. The quit and result dialogs and the summary stand at 2, the
// ranking at 3, the help at 4, and how-to-play, settings and the notice at 5; the button menus at
// 1 stay below them all.
constexpr int kDialogZ = 2;
constexpr float kSceneFade = 0.5f;
const engine::Vec2 kSliderPosition{40.0f, 170.0f};
const engine::Vec2 kSliderGroove{320.0f, 162.0f};
const engine::Vec2 kFloorButtons{50.0f, 260.0f};
const engine::Vec2 kQuitButton{600.0f, 1016.0f};
// A caption moved out of the middle of the view, up to its top.
const engine::Vec2 kCaptionAside{320.0f, 860.0f};
const engine::Vec2 kNoticePosition{300.0f, 910.0f};
// Passengers who touch head-on: the attribute pairs of the collision pass.
constexpr int kHitAttributes[] = {3, 4, 5, 6};
// The weights of a passenger's platform draw hold this many platforms; the maps have far fewer.
constexpr int kMaxPlatforms = 32;
// Half the passengers of a colour wear its second clothes.
constexpr int kSecondClothes = 4;

const char* const kEffects[] = {
    "se_train_movein.mp3", "se_trainbell.mp3", "se_trainin.mp3",  "se_trainmoveout.mp3", "se_trainopen.mp3",
    "se_crowd.mp3",        "se_fever.mp3",     "se_rush.mp3",     "se_crowd_bgm.mp3",    "se_trimm.mp3",
    "se_gameover.mp3",     "se_gameover2.mp3", "se_boo.mp3",     "se_warning.mp3",
};

// Puts the shared slots into their opening state before any game state runs. stepGame copies the
// people and train counts into the score panel and the outcome on each step, so both have to begin
// at 0.
void writeStartValues(int stage) {
    GlobalParam& g = *GlobalParam::getInstance();
    g[GLOBAL_PARAM_OVERFLOW_CHARA].setPointer<void>(nullptr);
    g[GLOBAL_PARAM_STAGE_END].setBool(false);
    g[GLOBAL_PARAM_STAGE].setInt(stage);
    g[GLOBAL_PARAM_TRAIN_LEFT].setInt(StageData::Param::getTrainNum(stage));
    g[GLOBAL_PARAM_TRAIN_COUNT].setInt(0);
    g[GLOBAL_PARAM_RUSH_COUNT].setInt(StageData::Param::getRushInterval(stage));
    g[GLOBAL_PARAM_PEOPLE].setInt(0);
    for (int unused : {18, 20, 22, 23, 24}) g[unused].setInt(0);
    g[GLOBAL_PARAM_FLOOR_LOCK].setInt(0);
    g[GLOBAL_PARAM_DEMO].setInt(0);
}

// The game's end is recorded once, when its result is first shown (or cannot be shown): the
// replay is written and a headless run stops there.
void recordShownResult() {
    GameOutcome& outcome = lastGameOutcome();
    // onUpdate asks again on each frame while the dialog stays open; the flag lets only the first
    // request through to the recorder.
    if (outcome.resultShown) return;
    outcome.resultShown = true;
    GameRecorder::gameEnded(outcome);
}

// The result's lines on one log line.
std::string onOneLine(std::string text) {
    // Replaces the first line break on each pass until none is left. The replacement holds no
    // break itself, so the loop ends: "a", break, "b" becomes "a / b".
    for (std::size_t at; (at = text.find('\n')) != std::string::npos;) text.replace(at, 1, " / ");
    return text;
}

}  // namespace

GameScene* GameScene::create(int stage) { return engine::createObject<GameScene>(stage); }

GameScene::~GameScene() { clearExitRequests(exitRequests); }

bool GameScene::init(int stageId) {
    // A record with id 0 is how the stage table answers for an unknown stage, so 0 cannot be a
    // playable stage either.
    if (StageData::Param::find(stageId).id == 0) {
        engine::log("game: there is no stage %d", stageId);
        return false;
    }
    BaseScene::init(&GameScene::onUpdate);
    stage = stageId;
    GameRecorder::gameStarted(stage);
    // What can fail comes first, so that a stage that cannot be built leaves the game as it was.
    layer = GameSpriteLayer::create();
    if (!layer) {
        engine::log("game: the station layer of stage %d cannot be made", stage);
        return false;
    }
    addChild(layer);
    layer->setScale(kGameZoom);
    if (!buildStation()) {
        // buildStation may have got as far as the tile graph; the tile data is dropped so that a
        // half-built graph does not stay behind for the next game.
        SimTileData::deleteInstance();
        return false;
    }

    // The counterpart is dispIcon in onExit; a failed build returns before this line and so leaves
    // the icon alone.
    Lib::NativeCodeAd::hideIcon();
    Lib::SoundManager* sound = Lib::SoundManager::getInstance();
    sound->preLoadSound("bgm_main.mp3");
    sound->playSound("bgm_main.mp3", 0.0f, false);
    sound->preLoadEffects(const_cast<const char**>(kEffects), static_cast<int>(std::size(kEffects)));
    writeStartValues(stage);
    // A game started without the route map (ekimae play) still knows the pages already seen.
    Tutorial::init();

    // A start floor outside the map is pulled to the nearest one: 5 in a station of three floors
    // becomes 2. buildStation has refused a station without floors, so the upper bound is at least
    // 0 and floor 0 exists for the projection below.
    const int startFloor = std::clamp(StageData::Param::getStartFloor(stage), 0, floorCount - 1);
    const Vector3 size = StationBuild::worldSize(floors);
    layer->setTargetFloor(startFloor);
    StationBuild::setUpProjection(*floors.get(0));
    ObjHitManager* hits = ObjHitManager::getInstance();
    hits->setEnable(true);
    // Each attribute is paired with itself only: 3 meets 3 and 4 meets 4, but this loop does not
    // switch on 3 against 4.
    for (int attribute : kHitAttributes) hits->setHitAttr(attribute, attribute, true);
    ObjectManager* objects = ObjectManager::getInstance();
    // The size is worked out from the same floors as the layer's world in buildStation, so the two
    // worlds agree. A change to one size has to be made to both.
    objects->createWorld(size);
    objects->setLayer(layer);
    createGroundObjects();
    objects->setTargetFloor(startFloor);
    TrainManager::getInstance()->createRails(layer, SimTileData::getInstance());
    SimTileData::getInstance()->createExit2ExitLot();
    SimTileData::getInstance()->updateExits();
    SimAnimation::load();
    // Needs the layer's target floor set above, because the floor labels are refreshed from it as
    // soon as they are made.
    createControls();

    GameOutcome& outcome = lastGameOutcome();
    // The outcome and the tally are shared objects that still hold the last game's values. With an
    // old end left in place, stepGame would treat the new game as over from its first step, and an
    // old resultShown would keep its result from being recorded.
    outcome = GameOutcome();
    outcome.stage = stage;
    gameTally() = GameTally();
    // The states are registered before one of them is requested by name, and the request comes
    // last, when the world and the controls they work on exist.
    registerGameStates();
    changeStateRequest("init");
    return true;
}

// Fills floors and floorCount and gives the layer its world, then builds the tile graph from the
// same floors. It stops at the first step that fails, with the reason logged, and init gives up on
// false.
bool GameScene::buildStation() {
    if (!StationBuild::loadFloors(stage, layer, floors)) {
        // The number of floors loaded so far is also the index of the one that failed: with floors
        // 0 and 1 in, the line names floor 2.
        engine::log("game: stage %d cannot be played: floor %d of its map does not load", stage, floors.getCount());
        return false;
    }
    floorCount = floors.getCount();
    if (floorCount == 0) {
        engine::log("game: stage %d has no floors", stage);
        return false;
    }
    const Vector3 size = StationBuild::worldSize(floors);
    layer->createWorld(size);
    if (!StationBuild::buildTileGraph(floors, size)) {
        engine::log("game: stage %d cannot be played: its tile graph cannot be built (see ekimae check-map --stage %d)",
                    stage, stage);
        return false;
    }
    return true;
}

void GameScene::createGroundObjects() { StationBuild::createGroundObjects(floors); }

// Where addChild is given no z, the order of the calls decides what covers what: warnings, then
// the pause veil, the borders, the slider and the score panel. Moving a call therefore changes the
// picture, and can put the veil over controls that must stay usable in a pause.
void GameScene::createControls() {
    // The warnings mark the station: the pause veil dims them with it, and its menu stands above them.
    warning = OverflowWarning::create(layer, [this](SimTile* spot) { showSpot(spot); });
    addChild(warning);
    // Over the station, under everything that still answers while paused.
    const DelegateMethod pauseMenu[] = {delegateMethod(&GameScene::_clickResume),
                                        delegateMethod(&GameScene::_clickRestart),
                                        delegateMethod(&GameScene::_clickHowToPlay),
                                        delegateMethod(&GameScene::_clickSettings),
                                        delegateMethod(&GameScene::_clickQuitToMap)};
    pauseVeil = PauseVeil::create(Lib::isJapaneseDevice(), this, pauseMenu);
    pauseVeil->setVisible(false);
    addChild(pauseVeil);
    // The strips are whole pictures: the control strip lies under the slider and the buttons.
    addScreenBorders(this);
    Slider* slider = Slider::create();
    slider->setPosition(kSliderPosition);
    addChild(slider);
    // The slider's groove goes with it (the title and the route map have the strip without one).
    if (engine::Sprite* groove = engine::Sprite::create("slider_groove.png")) {
        // The groove is placed in screen terms but hangs on the slider, so the slider's own
        // position is taken off: 320 - 40 = 280 and 162 - 170 = -8. The z of -1 draws it behind
        // the slider.
        groove->setPosition(kSliderGroove - kSliderPosition);
        slider->addChild(groove, -1);
    }
    TrainManager::getInstance()->setSlider(slider);
    engine::MenuItemImage* up = engine::MenuItemImage::create("btn_upper.png", "btn_upper_select.png",
                                                              [this](engine::Ref* sender) { _clickUpFloor(sender); });
    engine::MenuItemImage* down = engine::MenuItemImage::create(
        "btn_lower.png", "btn_lower_select.png", [this](engine::Ref* sender) { _clickDownFloor(sender); });
    engine::MenuItemImage* quit = engine::MenuItemImage::create(
        "btn_setting.png", "btn_setting_select.png", [this](engine::Ref* sender) { _clickSetting(sender); });
    // The floor menu is made only when both buttons have their pictures. Otherwise there are no
    // floor buttons and no labels, which is why openResult and onUpdate test for them.
    if (up && down) {
        up->setScale(kFloorButtonScale);
        down->setScale(kFloorButtonScale);
        engine::Menu* floorMenu = engine::Menu::create({up, down});
        floorMenu->alignItemsVertically();
        floorMenu->setPosition(kFloorButtons);
        addChild(floorMenu, 1);
        floorButtons[0] = up;
        floorButtons[1] = down;
        floorLabels = FloorLabels::create(up, down);
        addChild(floorLabels, 1);
        floorLabels->refresh(layer->getTargetFloor(), floorCount);
    }
    if (quit) {
        quit->setScale(kButtonScale);
        engine::Menu* quitMenu = engine::Menu::create({quit});
        quitMenu->setPosition(kQuitButton);
        addChild(quitMenu, 1);
    }
    scorePanel = ScorePanel::create(Lib::isJapaneseDevice());
    addChild(scorePanel);
    paceControls = PaceControls::create(this, delegateMethod(&GameScene::_clickPause),
                                        delegateMethod(&GameScene::_clickSpeed), Lib::isJapaneseDevice());
    addChild(paceControls, 1);
    addHelpHint(this, Lib::isJapaneseDevice());
    notice = Notice::create();
    notice->setPosition(kNoticePosition);
    addChild(notice, kDialogZ + 3);
    // The warnings were made first to lie lowest, before the buttons existed, so they get the
    // buttons only here.
    warning->setFloorButtons(floorButtons[0], floorButtons[1]);
}

void GameScene::takeEndShot() {
    // Set before anything can fail, so that a folder that cannot be made is tried and logged once
    // and not on every step after the end.
    shotTaken = true;
    const std::string& data = engine::UserDefault::getInstance()->getDirectory();
    std::string error;
    const std::string folder = data + "/shots";
    if (data.empty() || !engine::posix::makeFolders(folder, 0700, error)) {
        engine::log("game: no picture of the end: the folder for it cannot be made%s%s", error.empty() ? "" : ": ",
                    error.c_str());
        return;
    }
    char name[96];
    // Stage 3 on seed 42 with score 120 gives "/stage3-seed42-120.png". The longest numbers (11,
    // 20 and 11 characters) with the fixed text stay under 60 characters, well within the buffer.
    std::snprintf(name, sizeof name, "/stage%d-seed%llu-%d.png", stage,
                  static_cast<unsigned long long>(GameRandom::getSeed()), lastGameOutcome().score);
    const std::string path = folder + name;
    // The picture is only taken with the next frame, so shotPath is filled later, by the callback.
    // openResult hands the path to the summary as it stands at that moment.
    engine::Director::getInstance()->captureNextFrame(path, [this, path](bool written) {
        if (!written) return;  // the renderer has said why
        shotPath = path;
        engine::logDetail("game: the station at the end is saved as %s", path.c_str());
    });
}

// A tile's y is its floor number: it selects the floor, while x and z move the view within that
// floor, hence the 0 in the middle of the target.
void GameScene::showSpot(SimTile* spot) {
    const Vector3& p = spot->getPosition();
    changeFloor(static_cast<int>(p.y));
    layer->moveTargetPosition(Vector3(p.x, 0.0f, p.z));
    // The view brings the spot to the middle of the screen, where the rush caption stands.
    if (telop) telop->setPosition(kCaptionAside);
}

// Lets up to `count` passengers of one colour in through an exit, each on the way to a platform
// drawn by weight. Returns how many were really made, which can be fewer than asked for, as an
// attempt without a start or a free spot is passed over. stepGame hands it to runExitRequests as
// the way to carry out a request.
int GameScene::createExitPeople(int exit, int colour, int count) {
    SimTileData* tiles = SimTileData::getInstance();
    AArray<SimTile*>& exits = tiles->getExitList();
    AArray<SimTile*>& platforms = tiles->getPlatformList();
    // An exit the station does not have, or a station without platforms, takes nobody in.
    if (exit < 0 || exit >= exits.getCount() || platforms.getCount() == 0) return 0;
    const int from = exits.get(exit)->getParam(TILE_PARAM_GROUP).getInt();
    // The number of tiles in the exit's group. Each passenger starts on one of them, drawn from 0
    // to gates - 1, a range that would be empty with no tiles.
    const int gates = tiles->getTargetTileSize(from);
    if (gates == 0) return 0;

    TrainManager* trains = TrainManager::getInstance();
    const int platformCount = std::min(platforms.getCount(), kMaxPlatforms);
    int weights[kMaxPlatforms];
    for (int p = 0; p < platformCount; ++p) {
        const int group = platforms.get(p)->getParam(TILE_PARAM_GROUP).getInt();
        // Two shares are added: one for the way from this exit to the platform, one for the colour
        // waiting there. Lots of 30 and 10 against 5 and 15 give weights 40 and 20, so the first
        // platform is drawn two times in three. The weights are set once per call; passengers made
        // in the loop do not shift the draw for those after them.
        weights[p] = tiles->getExit2ExitLot(from, group) + trains->getWaitingLot(colour, group);
    }
    int made = 0;
    for (int i = 0; i < count; ++i) {
        const int platform = CMath_ios::lot(weights, platformCount);
        const int group = platforms.get(platform)->getParam(TILE_PARAM_GROUP).getInt();
        SimTile* start = tiles->getTargetTile(from, CMath_ios::rand(0, gates - 1));
        SimTile* spot = trains->getFreeExitIndexFromNear(start, group);
        // Colour 2 wears clothes 2 or 6. The draw stands before the check below, so a failed
        // attempt makes the same platform, gate and clothes draws here as a successful one. A game
        // replayed from its seed depends on the number and order of draws, so keep both.
        const int clothes = CMath_ios::rand(0, 100) < 50 ? colour + kSecondClothes : colour;
        if (!start || !spot) continue;
        // The target is packed from the group and index of the spot that was found, not from the
        // platform group that was drawn.
        const int target = TrainManager::getTargetIndexBit(spot->getParam(TILE_PARAM_GROUP).getInt(),
                                                           spot->getParam(TILE_PARAM_INDEX).getInt());
        if (State::createChara(layer, start->getPosition(), clothes, target)) ++made;
    }
    return made;
}

void GameScene::touchedTutorialPicture(void*) { pictureTouched = true; }

void GameScene::openResult(const std::string& text) {
    const bool japanese = Lib::isJapaneseDevice();
    const std::string otherGames = japanese ? "他の無料アプリを見る" : "Other Games";
    const std::string retry = japanese ? "もう一度" : "Retry";
    // The order is the index resultDialog switches on: 0 leaves, 1 shows the ranking, 2 opens the
    // other games or retries. The third title and the third case test the same constant and have
    // to change together.
    const std::string titles[] = {japanese ? "駅の選択へ" : "Exit", japanese ? "ランキング" : "Ranking",
                                  Lib::PlatformSettings::kHasOtherGames ? otherGames : retry};
    dialog = UIDialog::create(this, delegateMethod(&GameScene::resultDialog), kDialogPicture, kDialogInsets);
    if (!dialog) {
        // Without its panel the result can only be logged; the game stays on its caption, and it
        // has ended all the same (the saved best, the replay, the headless line).
        engine::log("game: the result dialog cannot be shown: %s", onOneLine(text).c_str());
        recordShownResult();
        return;
    }
    dialog->createDialog(text, titles, 3, kDialogFontSize, kButtonPicture, kDialogInsets);
    addChild(dialog, kDialogZ);
    // From here on onUpdate watches the dialog and records the result once it is fully open.
    resultOpen = true;
    // The summary takes the control strip's place; nothing is steered any more.
    if (Slider* slider = TrainManager::getInstance()->getSlider()) slider->setVisible(false);
    // The parent is the menu holding both buttons, so hiding it takes the pair away at once.
    if (floorButtons[0]) floorButtons[0]->getParent()->setVisible(false);
    summary = SummaryPanel::create(gameTally(), lastGameOutcome().seconds, shotPath, japanese);
    addChild(summary, kDialogZ);
}

void GameScene::resultDialog(void*) {
    if (!dialog || rankingDialog) return;  // the ranking is closed first
    // Its buttons answer once the game's end is recorded, when the dialog has opened.
    if (!lastGameOutcome().resultShown) return;
    switch (dialog->getSelected()) {
        case 0: leaveGame(); break;
        case 1:
            Lib::GameCenter::openRanking(Lib::PlatformSettings::kLeaderboardId);
            showLocalRanking();
            break;
        case 2:
            if (Lib::PlatformSettings::kHasOtherGames) {
                Lib::GameFeat::showGameFeat();
            } else {
                retryStation();
            }
            break;
        default: break;
    }
}

void GameScene::leaveGame() { leaveFor(createSceneAfterGame()); }

void GameScene::retryStation() { leaveFor(RetryScene::create(stage)); }

// The one way out to another scene. The old scene can still take clicks while the fade of half a
// second runs, so `leaving` lets only the first departure through. Without a next scene nothing is
// touched and the game stays where it is.
void GameScene::leaveFor(engine::Scene* next) {
    if (!next || leaving) return;  // stay; the reason is logged
    leaving = true;
    if (dialog) dialog->close(true, true);
    dialog = nullptr;
    resultOpen = false;
    engine::Director::getInstance()->replaceScene(next, kSceneFade);
}

void GameScene::showLocalRanking() {
    // No leaderboard service here: the player's own best results of every station instead.
    rankingDialog = UIDialog::create(nullptr, nullptr, kDialogPicture, kDialogInsets);
    if (!rankingDialog) return;
    rankingDialog->createOkDialog(Ranking::localBoardText(Lib::isJapaneseDevice()), kDialogFontSize, kButtonPicture,
                                  kDialogInsets);
    addChild(rankingDialog, kDialogZ + 1);
}

// Both buttons stop at the ends: in a station of three floors, up from floor 2 gives min(3, 2) =
// 2, and down from floor 0 gives max(-1, 0) = 0.
void GameScene::_clickUpFloor(engine::Ref*) { changeFloor(std::min(layer->getTargetFloor() + 1, floorCount - 1)); }

void GameScene::_clickDownFloor(engine::Ref*) { changeFloor(std::max(layer->getTargetFloor() - 1, 0)); }

// The layer, the objects and the trains are each told which floor is shown. Change floors through
// here, or they come to disagree.
void GameScene::changeFloor(int floor) {
    layer->moveTargetFloor(floor);
    ObjectManager::getInstance()->setTargetFloor(floor);
    TrainManager::getInstance()->setTargetFloor(floor);
}

// Only the "game" and "rush" states count as play; stepGame measures the play time and samples the
// waiting crowd by this answer.
bool GameScene::isPlaying() const {
    const SceneState* current = SceneStateManager::getInstance()->getCurrent();
    return current && (current->name == "game" || current->name == "rush");
}

// Refuses while a dialog, a tutorial picture or the quit question is up, and in the "gameover"
// state. Having no current state yet is no obstacle.
bool GameScene::mayInterrupt() const {
    if (dialog || tutorialPicture || mode == 1) return false;
    const SceneState* current = SceneStateManager::getInstance()->getCurrent();
    return !current || current->name != "gameover";
}

void GameScene::setPaused(bool paused) {
    // Only pausing can be refused; resuming goes through at any time, so a pause cannot get stuck
    // behind a dialog that has opened since.
    if (paused == pace.isPaused() || (paused && !mayInterrupt())) return;
    pace.setPaused(paused);
    freezeGameActions(paused);
    showPace();
}

void GameScene::showPace() {
    paceControls->refresh(pace);
    pauseVeil->setVisible(pace.isPaused());
}

void GameScene::setSpeed(int updatesPerFrame) {
    pace.setSpeed(updatesPerFrame);
    showPace();
}

// Opening the help pauses the game and closing it restores the earlier state: a game already
// paused stays paused, a running one runs on. The earlier state must be read before
// setPaused(true) overwrites it. Where a pause is refused, as over the result, both calls change
// nothing and the help still opens.
void GameScene::toggleHelp() {
    if (!help) {
        help = HelpOverlay::create(Lib::isJapaneseDevice(), kGameKeys, [this] { toggleHelp(); });
        help->setVisible(false);
        addChild(help, kDialogZ + 2);
    }
    if (help->isShown()) {
        help->setVisible(false);
        setPaused(pausedBeforeHelp);
    } else {
        pausedBeforeHelp = pace.isPaused();
        help->setVisible(true);
        setPaused(true);
    }
}

void GameScene::_clickPause(void*) { setPaused(!pace.isPaused()); }

void GameScene::_clickResume(void*) { setPaused(false); }

void GameScene::_clickRestart(void*) {
    if (!pace.isPaused() || leaving) return;
    // Written before the scene is left, because onExit passes this outcome to the recorder.
    lastGameOutcome().end = GameOutcome::End::Quit;
    retryStation();
}

void GameScene::_clickHowToPlay(void*) {
    if (!pace.isPaused()) return;
    // Made on first use and kept as a child, then only opened again; the settings panel below
    // works the same way.
    if (!howToPlay) {
        howToPlay = HowToPlay::create(Lib::isJapaneseDevice());
        addChild(howToPlay, kDialogZ + 3);
    }
    howToPlay->open();
}

void GameScene::_clickSettings(void*) {
    if (!pace.isPaused()) return;
    if (!settings) {
        settings = SettingsPanel::create(Lib::isJapaneseDevice());
        addChild(settings, kDialogZ + 3);
    }
    settings->open();
}

// Goes straight to the next scene, unlike a yes to the quit question, which first sends the game
// through the "gameover" state.
void GameScene::_clickQuitToMap(void*) {
    if (!pace.isPaused() || leaving) return;
    lastGameOutcome().end = GameOutcome::End::Quit;
    leaveGame();
}

void GameScene::_clickSpeed(void*) {
    pace.cycleSpeed();
    showPace();
}

void GameScene::_clickSetting(engine::Ref*) {
    if (!mayInterrupt()) return;
    dialog = UIDialog::create(nullptr, nullptr, kDialogPicture, kDialogInsets);
    if (!dialog) return;
    dialog->createYesNoDialog(Lib::isJapaneseDevice() ? "中断しますか？" : "Quit the game?", kDialogFontSize, kButtonPicture,
                              kDialogInsets);
    addChild(dialog, kDialogZ);
    // Mode 1 makes onUpdate return before any step, so the game stands still until the question is
    // answered. The start caption runs on the action manager, outside those steps, and has to be
    // frozen separately.
    mode = 1;
    freezeGameActions(true);
}

void GameScene::answerQuitQuestion() {
    if (!dialog) return;
    const int answer = dialog->getSelected();
    // Asked on every frame; anything but 0 (yes) or 1 (no) means there is no answer yet.
    if (answer != 0 && answer != 1) return;
    dialog->close(answer == 0, true);
    dialog = nullptr;
    mode = 0;
    // The question can be opened over a paused game. After a no, the caption therefore follows the
    // pause: it stays frozen if the game was paused before and runs on if not.
    freezeGameActions(pace.isPaused());
    if (answer == 0) {
        pace.setPaused(false);  // the end of the game runs on
        freezeGameActions(false);
        showPace();
        lastGameOutcome().end = GameOutcome::End::Quit;
        changeStateRequest("gameover");
    }
}

// Stops or resumes the two start caption nodes in the action manager, which does not look at the
// pace or the mode. Either node may be null, when its caption is not there.
void GameScene::freezeGameActions(bool frozen) {
    engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
    for (engine::Node* node : {static_cast<engine::Node*>(startCaption), static_cast<engine::Node*>(startBack)}) {
        if (!node) continue;
        if (frozen) {
            actions->pauseTarget(node);
        } else {
            actions->resumeTarget(node);
        }
    }
}

void GameScene::onUpdate(float dt) {
    // Comes before every early return, so that frames spent in the quit question or a pause are
    // counted too. The recorder notes input by frame, and a skipped frame would shift all later
    // input in the replay.
    GameRecorder::frameStarted(dt);
    if (mode == 1) {
        answerQuitQuestion();
        return;
    }
    if (resultOpen && dialog && dialog->getState() == UIFrame::kOpen) recordShownResult();
    if (rankingDialog && rankingDialog->getSelected() != -1) {
        rankingDialog->close(true, true);
        rankingDialog = nullptr;
    }
    if (pace.isPaused()) updatePausedView(dt);
    for (int i = 0; i < pace.updatesThisFrame(); ++i) {
        // The engine has already moved the caption's actions once in this frame, so only the
        // further updates add a step: three updates mean one step by the engine and two from here.
        // Each update gets the full dt.
        if (i > 0) stepGameClockActions(dt);
        stepGame(dt);
        // A gesture belongs to one update, as at normal speed.
        layer->wipeGestureRecords();
    }
    if (floorLabels) floorLabels->refresh(layer->getTargetFloor(), floorCount);
    if (lastGameOutcome().end == GameOutcome::End::None) {
        // Runs once a frame and not once an update, so the warnings keep their pace at higher
        // speeds and go on during a pause.
        warning->update(dt);
    } else {
        warning->stop();
    }
}

// One update of the game. The state manager runs in the middle: what is read before it describes
// the step as it began, what is read after it includes what the state has just changed, the end of
// the game among it.
void GameScene::stepGame(float dt) {
    BaseScene::onUpdate(dt);
    const float gameDt = Lib::Device::getInstance()->getDeltaTime();
    GameOutcome& outcome = lastGameOutcome();
    // Game time is the time of play: neither the start caption nor the tutorial pages count.
    const bool playing = outcome.end == GameOutcome::End::None && isPlaying();
    // Stays true once play has begun; it tells a game that ended from one quit during the caption
    // or the tutorial.
    playBegan = playBegan || playing;
    if (playing) outcome.seconds += gameDt;

    SceneStateManager::getInstance()->onUpdate(this);
    if (outcome.end == GameOutcome::End::None) {
        if (playing) {
            WaitingCount* waiting = WaitingCount::getInstance();
            int total = 0;
            for (int colour = 0; colour < WaitingCount::kColors; ++colour) total += waiting->getTotal(colour);
            gameTally().sample(total, gameDt);
        }
    } else if (!shotTaken && playBegan) {  // a game quit before it began has no station to show
        takeEndShot();
    }
    runExitRequests(exitRequests, gameDt,
                    [this](int exit, int colour, int count) { return createExitPeople(exit, colour, count); });
    const GlobalParam& g = *GlobalParam::getInstance();
    scorePanel->update(g.slots[GLOBAL_PARAM_PEOPLE].getInt(), g.slots[GLOBAL_PARAM_TRAIN_COUNT].getInt());
    // The people count is the score. It is copied on every step, after the end as well, so the
    // outcome is up to date whenever the recorder or the result reads it.
    outcome.score = g.slots[GLOBAL_PARAM_PEOPLE].getInt();
    outcome.trains = g.slots[GLOBAL_PARAM_TRAIN_COUNT].getInt();
    SimTileData::getInstance()->onUpdate(dt);
    ObjHitManager::getInstance()->onMain();
}

// Updates the layer alone, with no states, trains or passengers, so the view can be moved over a
// station that stands still. Trouble taps are off just for this call and must be back on for the
// next running step.
void GameScene::updatePausedView(float dt) {
    // The camera, the floors and the zoom follow the player; taps clear no trouble.
    layer->setTroubleTaps(false);
    layer->onUpdate(dt);
    layer->setTroubleTaps(true);
}

void GameScene::stepGameClockActions(float dt) {
    engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
    // The start caption's end moves the game on; at every speed it ends after the same updates.
    for (engine::Node* node : {static_cast<engine::Node*>(startCaption), static_cast<engine::Node*>(startBack)}) {
        // Moves only this node's actions; those of buttons and dialogs keep to real time at any
        // speed.
        if (node) actions->updateTarget(node, dt);
    }
}

void GameScene::onEnter() {
    BaseScene::onEnter();
    engine::Director::getInstance()->getDesktopInput()->addHandler(this);
}

void GameScene::onExit() {
    // For a game whose result was shown this is the second report, after recordShownResult; for
    // one left from the pause menu it is the first.
    GameRecorder::gameEnded(lastGameOutcome());
    engine::Director::getInstance()->getDesktopInput()->removeHandler(this);
    BaseScene::onExit();
    // The passenger it names is deleted with the object manager.
    (*GlobalParam::getInstance())[GLOBAL_PARAM_OVERFLOW_CHARA].setPointer<void>(nullptr);
    deleteGameWorld();
    Lib::NativeCodeAd::dispIcon();
}
