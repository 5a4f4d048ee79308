/*
 * Shows the title menu over a running demo station and leads on to the route map, the legend
 * boards, the help overlays or the quit question. init fills the global parameters, loads the
 * floors and builds the world, rails and collision rules from them in that order, and then lays
 * the interface on top. From then on onUpdate lets the shared state manager drive the scene,
 * starting with "title_init". The world objects are shared singletons, so onExit tears them down
 * after the scene has left. The quitQuestion pointer and the leaving flag keep the buttons and
 * keys from acting twice.
 */
#include "frontend/TitleScene.h"

#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "frontend/FrontEndKeys.h"
#include "frontend/MapScene.h"
#include "frontend/TitleSceneStates.h"
#include "game/DialogStyle.h"
#include "game/GameWorld.h"
#include "game/HelpOverlay.h"
#include "game/HowToPlay.h"
#include "game/SettingsPanel.h"
#include "math/CMath_ios.h"
#include "math/ObjHitManager.h"
#include "platform/DeviceLanguage.h"
#include "platform/GameCenter.h"
#include "platform/SoundManager.h"
#include "scene/SceneStateManager.h"
#include "sim/CharaObject.h"
#include "sim/CreateChara.h"
#include "sim/SimAnimation.h"
#include "sim/TrainManager.h"
#include "sim/WaitingCount.h"
#include "stage/GlobalParam.h"
#include "stage/StageData.h"
#include "ui/ScreenBorders.h"
#include "ui/UIBtn.h"
#include "ui/UIDialog.h"
#include "world/ObjectManager.h"
#include "world/SimTile.h"
#include "world/SimTileData.h"
#include "world/StationBuild.h"
#include "world/TMXObject.h"
#include "world/TitleSpriteLayer.h"

namespace {

constexpr float kFadeSeconds = 0.5f;
const engine::Vec2 kMenuPosition(320, 468);
const engine::Vec2 kCaptionPosition(320, 766);
constexpr int kMenuZ = 1;
constexpr int kLegendZ = 3;
constexpr int kQuestionZ = 4;
const engine::Size kQuitButtonSize(160, 64);
const engine::Vec2 kQuitButtonPosition(530, 150);
const engine::Size kHowToButtonSize(230, 64);
const engine::Vec2 kHowToButtonPosition(135, 150);
const engine::Size kSettingsButtonSize(170, 64);
const engine::Vec2 kSettingsButtonPosition(345, 150);
constexpr int kHelpZ = 10;
// Passengers on floors 0 to 8 collide with passengers on their own floor only.
constexpr int kFirstFloorAttribute = 2;
constexpr int kLastFloorAttribute = 10;
constexpr int kClearedSlots[] = {18, GLOBAL_PARAM_PEOPLE, 20, 22, 23, 24};

// The parameters are global and outlive a scene, so what an earlier game left there has to be
// overwritten. Train count and rush interval are taken from the demo stage's own data.
void resetGlobalParamsForTheDemo() {
    GlobalParam& global = *GlobalParam::getInstance();
    global[GLOBAL_PARAM_OVERFLOW_CHARA].setPointer<void>(nullptr);
    global[GLOBAL_PARAM_STAGE_END].setBool(false);
    global[GLOBAL_PARAM_STAGE].setInt(TitleScene::kDemoStage);
    global[GLOBAL_PARAM_TRAIN_LEFT].setInt(StageData::Param::getTrainNum(TitleScene::kDemoStage));
    global[GLOBAL_PARAM_RUSH_COUNT].setInt(StageData::Param::getRushInterval(TitleScene::kDemoStage));
    for (const int slot : kClearedSlots) global[slot].setInt(0);
    global[GLOBAL_PARAM_FLOOR_LOCK].setInt(1);
    global[GLOBAL_PARAM_DEMO].setInt(1);
}

// The language suffix comes after "_select" in the pressed picture's name: "button_start" gives
// button_start_en.png and button_start_select_en.png, or both without "_en" on a Japanese device.
engine::MenuItemImage* imageButton(const std::string& name, engine::MenuItem::Callback callback) {
    const std::string language = Lib::isJapaneseDevice() ? "" : "_en";
    return engine::MenuItemImage::create(name + language + ".png", name + "_select" + language + ".png",
                                         std::move(callback));
}

}  // namespace

TitleScene* TitleScene::create() {
    return engine::createObject<TitleScene>();
}

TitleScene::~TitleScene() = default;

bool TitleScene::init() {
    BaseScene::init(&TitleScene::onUpdate);
    Lib::SoundManager* sound = Lib::SoundManager::getInstance();
    sound->stopSound();
    sound->preLoadSound("bgm_title.mp3");
    sound->playSound("bgm_title.mp3", 0, false);
    // Done before any floor, rail or state is set up, so that none of them meets the values of a
    // previous game.
    resetGlobalParamsForTheDemo();
    stage = kDemoStage;
    Lib::GameCenter::loginGameCenter();

    layer = TitleSpriteLayer::create();
    if (layer) addChild(layer);
    // Fills floors, on which the next steps depend: the world size is computed from them, and the
    // tile graph needs both.
    StationBuild::loadFloors(stage, layer, floors);
    const Vector3 size = StationBuild::worldSize(floors);
    if (layer) layer->createWorld(size);
    // Without floors there is no first floor to take the projection from, so the graph and the
    // projection are both skipped.
    if (floors.getCount() > 0) {
        StationBuild::buildTileGraph(floors, size);
        StationBuild::setUpProjection(*floors.get(0));
    }

    ObjHitManager* collisions = ObjHitManager::getInstance();
    collisions->setEnable(true);
    // Floor n has attribute n + 2, so floor 0 is 2 and floor 8 is 10. Only equal pairs are
    // switched on here, which is what keeps the floors apart.
    for (int attribute = kFirstFloorAttribute; attribute <= kLastFloorAttribute; ++attribute) {
        collisions->setHitAttr(attribute, attribute, true);
    }
    ObjectManager* objects = ObjectManager::getInstance();
    // Takes the same size as the layer's world, so that both cover the same space.
    objects->createWorld(size);
    objects->setLayer(layer);
    createGroundObjects();
    // createRushChara makes nobody while there are no rails, so this has to be done before the
    // demo can bring in passengers.
    TrainManager::getInstance()->createRails(layer, SimTileData::getInstance());
    SimAnimation::load();

    menu = engine::Menu::create();
    for (const auto& [name, click] : {std::pair{"button_start", &TitleScene::_clickStart},
                                      std::pair{"button_legend", &TitleScene::_clickLegend}}) {
        // The name "click" comes from a structured binding, which C++17 does not let a lambda
        // capture directly; the capture therefore makes a copy of its own.
        if (auto* button = imageButton(name, [this, click = click](engine::Ref* sender) { (this->*click)(sender); })) {
            menu->addChild(button);
        }
    }
    menu->alignItemsVertically();
    menu->setPosition(kMenuPosition);
    addChild(menu, kMenuZ);

    for (int i = 0; i < kLegendCount; ++i) {
        // A board that cannot be created leaves a null entry in its place, so each use of legends
        // tests the pointer first.
        legends[i] = LegendListLayer::create("legend_list" + std::to_string(i) + ".json",
                                             Lib::isJapaneseDevice() ? "%d 人" : "%d passengers", i);
        if (legends[i]) addChild(legends[i], kLegendZ);
    }
    currentLegend = 0;

    caption = engine::Sprite::create("title_telop.png");
    if (caption) {
        caption->setPosition(kCaptionPosition);
        addChild(caption);
    }
    addScreenBorders(this);
    const bool japanese = Lib::isJapaneseDevice();
    addHelpHint(this, japanese);
    // The desktop's way out, as Escape; in the strip under the demo, clear of the legend board.
    quitButton = UIBtn::create(japanese ? "終了" : "Quit", kDialogFontSize, kButtonPicture, kDialogInsets, this,
                               delegateMethod(&TitleScene::_clickQuit));
    if (quitButton) {
        quitButton->setPreferredSize(kQuitButtonSize);
        quitButton->setPosition(kQuitButtonPosition);
        addChild(quitButton, kMenuZ);
    }
    howToButton = UIBtn::create(japanese ? "遊び方" : "How to play", kDialogFontSize, kButtonPicture, kDialogInsets,
                                this, delegateMethod(&TitleScene::_clickHowToPlay));
    if (howToButton) {
        howToButton->setPreferredSize(kHowToButtonSize);
        howToButton->setPosition(kHowToButtonPosition);
        addChild(howToButton, kMenuZ);
    }
    settingsButton = UIBtn::create(japanese ? "設定" : "Settings", kDialogFontSize, kButtonPicture, kDialogInsets, this,
                                   delegateMethod(&TitleScene::_clickSettings));
    if (settingsButton) {
        settingsButton->setPreferredSize(kSettingsButtonSize);
        settingsButton->setPosition(kSettingsButtonPosition);
        addChild(settingsButton, kMenuZ);
    }
    howToPlay = HowToPlay::create(japanese);
    addChild(howToPlay, kHelpZ);
    settings = SettingsPanel::create(japanese);
    addChild(settings, kHelpZ);
    help = HelpOverlay::create(japanese, kFrontEndKeys, nullptr);
    help->setVisible(false);
    addChild(help, kHelpZ);

    SceneStateManager* states = SceneStateManager::getInstance();
    // Both states are registered before the first one is requested by name. The manager is then
    // run from onUpdate.
    states->addState("title_init", new SceneState_TitleInit());
    states->addState("title_main", new SceneState_TitleMain());
    changeStateRequest("title_init");
    return true;
}

void TitleScene::createGroundObjects() {
    StationBuild::createGroundObjects(floors);
}

// Sends one passenger from each tile of every exit that is not a platform towards a free spot at a
// randomly drawn rail. Returns how many were really made, which can be fewer than the tiles.
int TitleScene::createRushChara() {
    SimTileData* tiles = SimTileData::getInstance();
    TrainManager* trains = TrainManager::getInstance();
    const int railCount = trains->getRailCount();
    // Without rails there is no destination, and the draw below would have the range 0 to -1.
    if (railCount == 0) return 0;
    AArray<SimTile*> exits;
    for (int group = 0; group < tiles->getTargetGroupNum(); ++group) {
        SimTile* first = tiles->getTargetTile(group, 0);
        // The first tile speaks for its whole group: if it is a platform tile, the group is a
        // place to board and not an entrance. A group without a first tile is passed over.
        if (first && !first->hasFlag(TILE_FLAG_PLATFORM)) exits.add(first);
    }
    int made = 0;
    for (int e = 0; e < exits.getCount(); ++e) {
        const int group = exits.get(e)->getParam(TILE_PARAM_GROUP).getInt();
        for (int i = 0; i < tiles->getTargetTileSize(group); ++i) {
            SimTile* start = tiles->getTargetTile(group, i);
            // Rail ids are target groups, not 0 … n − 1: the draw picks one of the rails.
            const int rail = trains->getRailId(CMath_ios::rand(0, railCount - 1));
            SimTile* spot = trains->getFreeExitIndexFromNear(start, rail);
            // Draws from 0 to 49 give 3 and draws from 50 upwards give 7, so the two are about
            // equally frequent.
            const int colour = CMath_ios::rand(0, 100) < 50 ? 3 : 7;
            // When no free spot is found the tile is skipped for this call, and the other tiles
            // still get their turn.
            if (!start || !spot) continue;
            // The passenger starts at the exit tile's position, and its target is packed from the
            // group and index of the free spot.
            CharaObject* passenger =
                State::createChara(layer, start->getPosition(), colour,
                                   TrainManager::getTargetIndexBit(spot->getParam(TILE_PARAM_GROUP).getInt(),
                                                                   spot->getParam(TILE_PARAM_INDEX).getInt()));
            if (!passenger) continue;
            ++made;
            // The first passenger of every exit in each tick can start a quarrel.
            if (i == 0) passenger->createObjHit();
        }
    }
    return made;
}

void TitleScene::onUpdate(float dt) {
    BaseScene::onUpdate(dt);
    SceneStateManager::getInstance()->onUpdate(this);
}

void TitleScene::onEnter() {
    BaseScene::onEnter();
    engine::Director::getInstance()->getDesktopInput()->addHandler(this);
}

void TitleScene::onExit() {
    engine::Director::getInstance()->getDesktopInput()->removeHandler(this);
    BaseScene::onExit();
    // Comes last, once the base class has finished leaving, because the demo still uses this world
    // until then.
    deleteGameWorld();
}

void TitleScene::onKeyPressed(engine::Key key) {
    using engine::Key;
    // An overlay that uses the key ends the handling here, so Escape closes a help page without
    // also raising the quit question.
    if (help->handleKey(key) || howToPlay->handleKey(key) || settings->handleKey(key)) return;
    LegendListLayer* board = legends[currentLegend];
    const bool boardShown = board && board->isTableVisible();
    switch (key) {
        case Key::Escape:
            // Escape undoes the topmost thing first: it answers "no" to an open question, then
            // closes a legend board, and only with neither showing asks whether to quit.
            if (quitQuestion) {
                quitQuestion->press(1);
            } else if (boardShown) {
                _clickLegend(nullptr);
            } else {
                askToQuit();
            }
            break;
        case Key::Enter:
            if (quitQuestion) {
                // Enter answers "yes" to the question. With a legend board open it does nothing,
                // as the start button is hidden then too.
                quitQuestion->press(0);
            } else if (!boardShown) {
                _clickStart(nullptr);
            }
            break;
        default: break;
    }
}

void TitleScene::_clickQuit(void*) { askToQuit(); }

void TitleScene::_clickHowToPlay(void*) {
    if (!quitQuestion && !leaving) howToPlay->open();
}

void TitleScene::_clickSettings(void*) {
    if (!quitQuestion && !leaving) settings->open();
}

void TitleScene::askToQuit() {
    // Reached from both the button and Escape, so a question already open or a running fade is
    // checked here. If the dialog cannot be created the pointer stays null, and the next press
    // tries again.
    if (quitQuestion || leaving) return;
    quitQuestion = UIDialog::create(this, delegateMethod(&TitleScene::quitAnswered), kDialogPicture, kDialogInsets);
    if (!quitQuestion) return;
    quitQuestion->createYesNoDialog(Lib::isJapaneseDevice() ? "ゲームを終了しますか？" : "Quit the game?",
                                    kDialogFontSize, kButtonPicture, kDialogInsets);
    addChild(quitQuestion, kQuestionZ);
}

void TitleScene::quitAnswered(void* answered) {
    if (answered != quitQuestion) return;
    // Button 0 is "yes". The choice is read before the dialog is closed and its pointer dropped.
    const bool quit = quitQuestion->getSelected() == 0;
    quitQuestion->close(!quit, true);
    quitQuestion = nullptr;
    if (quit) engine::Director::getInstance()->requestQuit();
}

void TitleScene::_clickStart(engine::Ref*) {
    // A second press in the same frame, or during the fade, would build a second route map.
    if (leaving || quitQuestion) return;
    MapScene* map = MapScene::create();
    if (!map) return;  // the route map's content is missing (logged): the title stays
    // Set only once the map exists; set earlier, a failed creation would leave every button on the
    // title dead.
    leaving = true;
    engine::Director::getInstance()->replaceScene(map, kFadeSeconds);
}

void TitleScene::_clickLegend(engine::Ref*) {
    LegendListLayer* shown = legends[currentLegend];
    if (!shown) return;
    // Holds the state before the click, and the menu takes it over while the board gets the
    // opposite. With the board hidden it is false, so the menu disappears and the board opens; the
    // next click reverses both.
    const bool visible = shown->isTableVisible();
    menu->setVisible(visible);
    shown->visibleTableView(!visible);
}

// Hides all boards first, so at most one is visible. An index outside the list, such as -1, leaves
// them all hidden and keeps currentLegend, which therefore stays valid for _clickLegend and
// onKeyPressed.
void TitleScene::_changeLegend(int index) {
    for (LegendListLayer* list : legends) {
        if (list) list->visibleTableView(false);
    }
    if (index < 0 || index >= kLegendCount) return;
    currentLegend = index;
    if (legends[index]) legends[index]->visibleTableView(true);
}
