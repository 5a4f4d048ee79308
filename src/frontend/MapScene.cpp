/*
 * Builds the route map scene from a tile map and runs it through three phases: explanation pages,
 * menu, station question. One hidden tile layer holds the codes from which init places pins and
 * buildings; onUpdate then waits for the pages to end and builds the menu. Station and daily
 * buttons meet in askToPlay, and the answer arrives in dialogSelect, which starts a game or brings
 * the menu back. The dialog pointer and the leaving flag are shared by the click handlers, so that
 * a question or a running fade blocks further choices. The quarter view projection is shared with
 * the outgoing scene and changes hands after the fade.
 */
#include "frontend/MapScene.h"

#include <string>

#include "engine/cache/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "frontend/FrontEndKeys.h"
#include "frontend/TitleScene.h"
#include "game/DailyChallenge.h"
#include "game/GameRecorder.h"
#include "game/GameScene.h"
#include "game/HelpOverlay.h"
#include "game/HowToPlay.h"
#include "game/Ranking.h"
#include "game/SettingsPanel.h"
#include "game/Tutorial.h"
#include "platform/DeviceLanguage.h"
#include "platform/NativeCodeAd.h"
#include "platform/SoundManager.h"
#include "save/SaveParam.h"
#include "stage/GlobalParam.h"
#include "stage/StageData.h"
#include "ui/ScreenBorders.h"
#include "ui/Text.h"
#include "ui/TouchStationObject.h"
#include "ui/UIBtn.h"
#include "ui/UIDialog.h"
#include "world/BuildingObject.h"
#include "world/GameSpriteLayer.h"
#include "world/QuarterViewManager.h"
#include "world/TMXObject.h"

namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr const char* kMapFile = "map_contest.tmx";
constexpr const char* kMapSheet = "map_object";
constexpr const char* kPages[] = {"map_init0", "map_init1", "map_init2"};
// The "flag" layer carries two ranges: 1 to 99 are station pins and 100 upwards are buildings,
// while 0 is an empty cell. Within the pins, 44 still gets home_clear.png and 45 already gets
// home_none.png.
constexpr int kLastStationId = 99;
constexpr int kLastClearedId = 44;
constexpr int kFirstBuildingIndex = 100;
constexpr int kMirroredPin = 2;  // the "bg" cell code under a pin drawn mirrored
constexpr float kPinScale = 0.5f;
constexpr float kBuildingScale = 2.0f;
constexpr float kButtonSpacing = 80.0f;
const engine::Vec2 kMenuPosition(320, 568);
const engine::Vec2 kBackPosition(590, 150);
const engine::Vec2 kDailyPosition(320, 250);
const engine::Vec2 kHowToPosition(230, 150);
const engine::Vec2 kSettingsPosition(230, 75);
constexpr float kBackScale = 0.5f;
constexpr int kMenuZ = 1;
// Each station button's best score, under the button in the gap before the next one.
constexpr int kBestScoreSize = 26;
constexpr int kBestScoreStroke = 2;
constexpr float kBestScoreBelow = 22.0f;
constexpr int kDialogZ = 2;
constexpr int kHelpZ = 10;
const engine::Rect kDialogInsets(10, 10, 44, 44);

// Puts the level line in front of the question for the three menu stations. In the Japanese text
// any other stage, such as a daily one, gets an empty level line and its name from StageData.
std::string stationQuestion(int stage) {
    if (!Lib::isJapaneseDevice()) {
        switch (stage) {
            case MapScene::kTakao: return "[EASY]\nPlay TAKAO station?";
            case MapScene::kNakano: return "[NORMAL]\nPlay NAKANO station?";
            case MapScene::kShibuya: return "[HARD]\nPlay SHIBUYA station?";
            default: break;
        }
    }
    const char* level = stage == MapScene::kTakao    ? "[初級]\n"
                        : stage == MapScene::kNakano ? "[中級]\n"
                        : stage == MapScene::kShibuya ? "[上級]\n"
                                                      : "";
    return std::string(level) + StageData::Param::getMapName(stage, false) + "駅\nに赴任しますか？";
}

}  // namespace

MapScene* MapScene::create() {
    return engine::createObject<MapScene>();
}

MapScene::~MapScene() {
    // The arrays hold plain pointers, so the scene has to delete the pins and buildings itself.
    for (int i = stations.getCount() - 1; i >= 0; --i) delete stations.get(i);
    for (int i = buildings.getCount() - 1; i >= 0; --i) delete buildings.get(i);
}

bool MapScene::init() {
    BaseScene::init(&MapScene::onUpdate);
    Tutorial::init();

    Lib::SaveParam* saved = Lib::SaveParam::getInstance();
    saved->load("clear_stage");
    saved->load("select_stage");
    // Both values are loaded first, because this test must see the stored choice: 0 counts as no
    // choice yet and becomes stage 1.
    if (saved->get("select_stage") == 0) saved->set("select_stage", 1);

    Lib::SoundManager* sound = Lib::SoundManager::getInstance();
    sound->stopSound();
    sound->preLoadSound("bgm_title.mp3");
    sound->playSound("bgm_title.mp3", 0, false);

    GlobalParam::getInstance();

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    addChild(engine::LayerColor::create({255, 255, 255, 255}, window.width, window.height));

    layer = GameSpriteLayer::create();
    addChild(layer);
    layer->getBackdrop()->setColor({255, 255, 255});
    layer->setScaleRange(0.5f, 1.5f);

    engine::TextureCache::getInstance()->addImage("back_map00.png");
    engine::TextureCache::getInstance()->addImage("map_object.png");
    map = TMXObject::create(kMapFile);
    // Everything below reads the map, so init gives up here. TitleScene::_clickStart tests the
    // created scene for null and keeps the title in that case.
    if (!map) return false;
    layer->addTileMap(map, 0, kMapSheet);
    // The cells of this layer are codes for createStations and createBuildings, not a picture.
    // Hiding it does not stop getTiledIndex from being used on it below.
    if (engine::TMXLayer* flags = map->getLayer("flag")) flags->setVisible(false);

    const Vector2& cells = map->getMapSize();
    // Map columns become world x and map rows world z, with a height of one; createStations and
    // createBuildings place their objects in the same axes.
    layer->createWorld(Vector3(static_cast<float>(static_cast<int>(cells.x)), 1,
                               static_cast<float>(static_cast<int>(cells.y))));
    layer->setScale(1.0f);

    // The projection is shared and both scenes run during the fade: the map borrows it to place
    // itself and gives it back, so that the station we came from keeps its look while it fades
    // out; the map takes it for good once the fade is over (onUpdate).
    QuarterViewManager* view = QuarterViewManager::getInstance();
    // These three values must be read before useMapProjection overwrites the shared manager.
    const Vector2 outgoingCells = view->getMapDataSize();
    const Vector2 outgoingTile = view->getTilePixelSize();
    const float outgoingScale = view->getScale();
    useMapProjection();
    createStations();
    createBuildings();
    layer->onUpdate(0);
    // A tile width of 0 is taken to mean that no earlier scene had set a projection. There is then
    // nothing to give back, and ownsProjection stays true as useMapProjection left it.
    if (outgoingTile.x > 0) {
        view->setMapDataSize(outgoingCells);
        view->setTilePixelSize(outgoingTile);
        view->setScale(outgoingScale);
        ownsProjection = false;
    }

    addScreenBorders(this);
    const bool japanese = Lib::isJapaneseDevice();
    addHelpHint(this, japanese);
    help = HelpOverlay::create(japanese, kFrontEndKeys, nullptr);
    help->setVisible(false);
    addChild(help, kHelpZ);
    howToPlay = HowToPlay::create(japanese);
    addChild(howToPlay, kHelpZ);
    settings = SettingsPanel::create(japanese);
    addChild(settings, kHelpZ);

    phase = kPhasePages;
    // The dialog pointer is filled through the last argument. If no page opens it stays null, and
    // the first onUpdate goes on to the remaining steps and builds the menu.
    Tutorial::startDialog(kPages[0], this, &dialog);
    Lib::NativeCodeAd::dispIcon();
    return true;
}

void MapScene::onEnter() {
    BaseScene::onEnter();
    // Registered on entering and removed in onExit, so the scene receives keys only between the
    // two.
    engine::Director::getInstance()->getDesktopInput()->addHandler(this);
}

void MapScene::onExit() {
    engine::Director::getInstance()->getDesktopInput()->removeHandler(this);
    BaseScene::onExit();
}

void MapScene::onKeyPressed(engine::Key key) {
    using engine::Key;
    // The overlays are asked first, and the first one to use the key ends the search. A key that
    // one of them consumes therefore never answers a dialog or leaves the map underneath.
    if (help->handleKey(key) || howToPlay->handleKey(key) || settings->handleKey(key)) return;
    switch (key) {
        case Key::Escape:
            if (dialog) {
                dialog->press(dialog->getButtonCount() == 1 ? 0 : 1);  // OK on a page, "no" to a question
            } else if (phase == kPhaseMenu) {
                _clickBack(nullptr);
            }
            break;
        case Key::Enter:
            if (dialog) dialog->press(0);
            break;
        default: break;
    }
}

// Makes one pin for each "flag" cell from 1 to 99. It needs the map and the layer from init, and
// must run while the map's own projection is set.
void MapScene::createStations() {
    const Vector2& cells = map->getMapSize();
    for (int row = 0; row < static_cast<int>(cells.y); ++row) {
        for (int column = 0; column < static_cast<int>(cells.x); ++column) {
            const int id = map->getTiledIndex("flag", column, row);
            if (id == 0 || id > kLastStationId) continue;
            TouchStationObject* pin =
                TouchStationObject::create(id <= kLastClearedId ? "home_clear.png" : "home_none.png", this,
                                           delegateMethod(&MapScene::touchStationDamy));
            if (!pin) continue;
            // The pin stands half a cell off its own cell, and the "bg" code decides along which
            // axis. For column 10, row 6 a mirrored pin goes to (9.5, 0, 6) and any other to (10,
            // 0, 5.5).
            if (map->getTiledIndex("bg", column, row) == kMirroredPin) {
                if (pin->getSprite()) pin->getSprite()->setFlippedX(true);
                pin->setPosition(Vector3(static_cast<float>(column) - 0.5f, 0, static_cast<float>(row)));
            } else {
                pin->setPosition(Vector3(static_cast<float>(column), 0, static_cast<float>(row) - 0.5f));
            }
            pin->setScale(kPinScale);
            if (pin->getSprite()) layer->addSprite(pin->getSprite(), 0, 0);
            pin->setZOrder();
            stations.add(pin);
            // Ids and pins are added together, so the same index in both arrays means the same
            // station. A pin that could not be created is in neither.
            stationIds.add(id);
        }
    }
}

void MapScene::createBuildings() {
    const Vector2& cells = map->getMapSize();
    for (int row = 0; row < static_cast<int>(cells.y); ++row) {
        for (int column = 0; column < static_cast<int>(cells.x); ++column) {
            const int index = map->getTiledIndex("flag", column, row);
            if (index < kFirstBuildingIndex) continue;
            // Two neighbouring codes share one picture, the odd one being flipped. Code 104 gives
            // kind 4 and building2.png as drawn; code 105 gives kind 5 and the same building2.png
            // mirrored.
            const int kind = index - kFirstBuildingIndex;
            BuildingObject* building = BuildingObject::create("building" + std::to_string(kind / 2) + ".png");
            if (!building) continue;
            building->setPosition(Vector3(static_cast<float>(column), 0, static_cast<float>(row)));
            building->setScale(kBuildingScale);
            if (GameSprite* sprite = building->getSprite()) {
                layer->addSprite(sprite, 0, 0);
                sprite->setFlippedX(kind % 2 == 1);
            }
            building->setZOrder();
            buildings.add(building);
        }
    }
}

// Overwrites the cell count and tile size in the shared manager. init calls it for a moment to
// place things, and onUpdate calls it again once the fade has ended.
void MapScene::useMapProjection() {
    QuarterViewManager* view = QuarterViewManager::getInstance();
    view->setMapDataSize(map->getMapSize());
    view->setTilePixelSize(map->getTileSize());
    ownsProjection = true;
}

void MapScene::onUpdate(float dt) {
    BaseScene::onUpdate(dt);
    // While a fade runs the map stands still (touches are ignored then anyway).
    if (!engine::Director::getInstance()->isInTransition()) {
        // True only on the first update after a fade during which the projection had been given
        // back. It must come before the layer's update, which would otherwise run with the other
        // scene's projection.
        if (!ownsProjection) useMapProjection();
        layer->onUpdate(dt);
    }
    if (phase != kPhasePages) return;
    if (dialog) {
        // -1 means that no button has been pressed yet, so the page stays open.
        if (dialog->getSelected() == -1) return;
        dialog->close(true, true);
        dialog = nullptr;
        // The search starts at the first page each time and relies on startDialog returning false
        // for pages already shown. When none opens, the pages are over and the menu follows.
        for (const char* page : kPages) {
            if (Tutorial::startDialog(page, this, &dialog)) return;
        }
    }
    _createMenu();
    phase = kPhaseMenu;
}

// Called once, as the page phase ends. Until then menu, backMenu and the three UIBtn pointers are
// null, which is why showChoices may only be used afterwards.
void MapScene::_createMenu() {
    const std::string language = Lib::isJapaneseDevice() ? "" : "_en";
    menu = engine::Menu::create();
    const struct {
        const char* name;
        void (MapScene::*click)(engine::Ref*);
        int stage;
    } buttons[] = {{"button2", &MapScene::_click2, kShibuya},
                   {"button1", &MapScene::_click1, kNakano},
                   {"button0", &MapScene::_click0, kTakao}};
    for (const auto& button : buttons) {
        const std::string picture = button.name + language + ".png";
        const auto click = button.click;
        // One picture serves for both the normal and the pressed state. The member pointer is
        // captured by value, since the table is local to this method and the click comes long
        // after it returns.
        if (auto* item = engine::MenuItemImage::create(picture, picture, [this, click](engine::Ref* s) { (this->*click)(s); })) {
            addBestScore(item, button.stage);
            menu->addChild(item);
        }
    }
    menu->alignItemsVerticallyWithPadding(kButtonSpacing);
    menu->setPosition(kMenuPosition);
    addChild(menu, kMenuZ);

    backMenu = engine::Menu::create();
    if (auto* back = engine::MenuItemImage::create("btn_back.png", "btn_back_select.png",
                                                   [this](engine::Ref* s) { _clickBack(s); })) {
        back->setScale(kBackScale);
        backMenu->addChild(back);
    }
    backMenu->setPosition(kBackPosition);
    addChild(backMenu, kMenuZ);

    // The best score is read once, while the menu is built, and becomes a fixed part of the
    // button's title.
    const int best = dailyBest(todaysChallenge().date);
    const std::string title = Lib::isJapaneseDevice() ? "今日の駅  ベスト " + std::to_string(best) + "人"
                                                      : "Daily station  best " + std::to_string(best);
    dailyButton = UIBtn::create(title, 30, "button_green.png", kDialogInsets, this,
                                delegateMethod(&MapScene::_clickDaily));
    if (dailyButton) {
        dailyButton->setPosition(kDailyPosition);
        addChild(dailyButton, kMenuZ);
    }
    howToButton = UIBtn::create(Lib::isJapaneseDevice() ? "遊び方" : "How to play", 30, "button_green.png",
                                kDialogInsets, this, delegateMethod(&MapScene::_clickHowToPlay));
    if (howToButton) {
        howToButton->setPosition(kHowToPosition);
        addChild(howToButton, kMenuZ);
    }
    settingsButton = UIBtn::create(Lib::isJapaneseDevice() ? "設定" : "Settings", 30, "button_green.png",
                                   kDialogInsets, this, delegateMethod(&MapScene::_clickSettings));
    if (settingsButton) {
        settingsButton->setPosition(kSettingsPosition);
        addChild(settingsButton, kMenuZ);
    }
}

void MapScene::_clickHowToPlay(void*) {
    if (!dialog && !leaving) howToPlay->open();
}

void MapScene::_clickSettings(void*) {
    if (!dialog && !leaving) settings->open();
}

// The label is a child of the button, so its position counts from the button's corner and it moves
// and hides with the button. For a button 400 wide it lies at (200, -22), below the lower edge.
void MapScene::addBestScore(engine::Node* button, int stage) {
    const int best = Ranking::best(stage);
    const std::string words = Lib::isJapaneseDevice() ? "ベスト " + std::to_string(best) + "人" : "Best " + std::to_string(best);
    Text* label = Text::create(words, kBestScoreSize, kBestScoreStroke);
    // Under the button, on the map: the outline keeps it readable there.
    label->setPosition({button->getContentSize().width / 2.0f, -kBestScoreBelow});
    button->addChild(label, 1, kTagBestScore);
}

void MapScene::_clickDaily(void*) {
    // One copy supplies the stage, date and seed, so they belong to the same day even if the date
    // changes while the question is open.
    const DailyChallenge today = todaysChallenge();
    askToPlay(today.stage, today);
}

// A default DailyChallenge has date 0, which marks an ordinary game and also clears a daily choice
// left from an earlier question.
void MapScene::_clickStation(int stage) { askToPlay(stage, DailyChallenge()); }

// The common way into a question. The choice is stored in chosenStation and chosenDaily because
// the dialog's callback gets only the dialog. If the dialog cannot be created, the buttons come
// back and the phase is unchanged.
void MapScene::askToPlay(int stage, const DailyChallenge& daily) {
    if (dialog || leaving) return;
    chosenStation = stage;
    chosenDaily = daily;
    showChoices(false);
    dialog = UIDialog::create(this, delegateMethod(&MapScene::dialogSelect), "dialog.png", kDialogInsets);
    if (!dialog) {
        showChoices(true);
        return;
    }
    const std::string dailyLine = Lib::isJapaneseDevice() ? "今日の駅\n" : "Daily station\n";
    dialog->createYesNoDialog((daily.date ? dailyLine : "") + stationQuestion(stage), 30, "button_green.png",
                              kDialogInsets);
    addChild(dialog, kDialogZ);
    phase = kPhaseQuestion;
}

// The back, how-to and settings buttons stay visible during a question, so their handlers have to
// test dialog themselves.
void MapScene::showChoices(bool shown) {
    menu->setVisible(shown);
    if (dailyButton) dailyButton->setVisible(shown);
}

void MapScene::dialogSelect(void* answered) {
    auto* question = static_cast<UIDialog*>(answered);
    // Only the open question may answer; a late call from a dialog already dropped is ignored.
    if (question != dialog) return;
    if (question->getSelected() == 0) {
        // Handed over before the game scene is created, so that the date and seed are in place
        // while it is being built.
        if (chosenDaily.date) GameRecorder::setNextDaily(chosenDaily.date, chosenDaily.seed);
        // The game scene fails only when its station cannot be built; the map then stays as it was.
        if (GameScene* game = GameScene::create(chosenStation)) {
            // The phase stays at kPhaseQuestion on this path. With dialog null, Escape then does
            // nothing during the fade.
            dialog->close(false, true);
            dialog = nullptr;
            leaveFor(game);
            return;
        }
    }
    // Reached by "no" and also by a game that could not be created: both return to the menu.
    showChoices(true);
    dialog->close(true, true);
    dialog = nullptr;
    phase = kPhaseMenu;
}

void MapScene::_clickBack(engine::Ref*) {
    // The back button waits while a question is open, as the station buttons do.
    if (dialog || leaving) return;
    if (TitleScene* title = TitleScene::create()) leaveFor(title);
}

// Does not test the flag itself: askToPlay and _clickBack do so before a next scene is built.
// Nothing here clears it again, so call this only with a scene that exists.
void MapScene::leaveFor(engine::Scene* next) {
    leaving = true;
    engine::Director::getInstance()->replaceScene(next, kFadeSeconds);
}
