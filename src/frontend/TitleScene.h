#pragma once
// The first screen: behind the title caption and two buttons a live demo of the largest station
// runs, the eight floors of Shibuya built as for a game, with trains at random free tracks and
// rushes of passengers from every exit. The player can pan, zoom and tap trouble away; nothing is
// counted and the demo never ends. The start button leads to the route map, the legend button
// opens the legend lists.
//
// Two scene states: "title_init" places the camera and hands over at once to "title_main", the
// demo loop. The per-game singletons the demo builds are deleted when the scene exits.

#include "engine/input/DesktopInput.h"
#include "frontend/LegendListLayer.h"
#include "math/AArray.h"
#include "scene/BaseScene.h"

namespace engine {
class Menu;
class Sprite;
}  // namespace engine
class HelpOverlay;
class HowToPlay;
class SettingsPanel;
class TMXObject;
class TitleSpriteLayer;
class UIBtn;
class UIDialog;

class TitleScene : public BaseScene, public LegendListOwner, public engine::DesktopInputHandler {
public:
    static constexpr int kDemoStage = 99;
    static constexpr int kLegendCount = 3;

    static TitleScene* create();
    ~TitleScene() override;
    using BaseScene::init;
    bool init() override;
    void onUpdate(float dt) override;
    void onEnter() override;
    void onExit() override;
    // Enter starts, Escape closes the legend board or asks to quit, F1 shows the help.
    void onKeyPressed(engine::Key key) override;
    // "Quit the game?": yes ends the program.
    void askToQuit();
    void quitAnswered(void* dialog);
    void _clickQuit(void* sender);
    void _clickHowToPlay(void* sender);
    void _clickSettings(void* sender);

    void createGroundObjects();
    // One spawn tick of a rush: a passenger on every target tile of every exit. The number made.
    int createRushChara();

    void _clickStart(engine::Ref* sender);
    void _clickLegend(engine::Ref* sender) override;
    void _changeLegend(int index) override;

    engine::Menu* getMenu() const { return menu; }
    LegendListLayer* getLegend(int index) const { return legends[index]; }
    int getCurrentLegend() const { return currentLegend; }
    TitleSpriteLayer* getLayer() const { return layer; }
    UIDialog* getQuitQuestion() const { return quitQuestion; }
    HelpOverlay* getHelp() const { return help; }
    UIBtn* getQuitButton() const { return quitButton; }
    HowToPlay* getHowToPlay() const { return howToPlay; }
    UIBtn* getSettingsButton() const { return settingsButton; }
    SettingsPanel* getSettings() const { return settings; }
    const AArray<TMXObject*>& getFloors() const { return floors; }

    // The demo's phase and timers, kept here for the scene states.
    int step = 0;            // 0: waiting for the next rush, 1: rush under way
    float rushTimer = 0.0f;  // step 0: time to the next rush; step 1: time gathered to the next tick
    float trainTimer = 0.0f;
    int rushCount = 0;
    int stage = kDemoStage;

private:
    engine::Menu* menu = nullptr;
    engine::Sprite* caption = nullptr;
    LegendListLayer* legends[kLegendCount] = {};
    int currentLegend = 0;
    AArray<TMXObject*> floors;
    TitleSpriteLayer* layer = nullptr;
    UIDialog* quitQuestion = nullptr;
    UIBtn* quitButton = nullptr;
    UIBtn* howToButton = nullptr;
    HowToPlay* howToPlay = nullptr;
    UIBtn* settingsButton = nullptr;
    SettingsPanel* settings = nullptr;
    HelpOverlay* help = nullptr;
    bool leaving = false;
};
