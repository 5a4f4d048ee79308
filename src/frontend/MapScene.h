#pragma once
// The route map on which the player chooses a station: the railway line in quarter view with a
// pin at every station and the buildings of the landscape, under the title music. On the very
// first visit three explanation pages come first; then three big buttons (hard, normal, easy)
// each ask in a yes/no dialog whether to play that station, and "yes" starts its game. A back
// button returns to the title. Below them the daily station's button names today's best score
// and asks the same about today's station.
//
// Phases: 0 while explanation pages are shown (on later visits it ends in the first frame),
// 1 with the menu, 2 while a station question is open (back to 1 on "no").

#include "engine/input/DesktopInput.h"
#include "game/DailyChallenge.h"
#include "math/AArray.h"
#include "scene/BaseScene.h"

namespace engine {
class Menu;
class Ref;
}  // namespace engine
class BuildingObject;
class GameSpriteLayer;
class HelpOverlay;
class HowToPlay;
class SettingsPanel;
class TMXObject;
class TouchStationObject;
class UIBtn;
class UIDialog;

class MapScene : public BaseScene, public engine::DesktopInputHandler {
public:
    enum Phase { kPhasePages = 0, kPhaseMenu = 1, kPhaseQuestion = 2 };
    static constexpr int kTakao = 1;
    static constexpr int kNakano = 11;
    static constexpr int kShibuya = 37;
    static constexpr int kTagBestScore = 301;

    static MapScene* create();
    ~MapScene() override;
    using BaseScene::init;
    bool init() override;
    void onUpdate(float dt) override;
    void onEnter() override;
    void onExit() override;
    // Escape answers no (or OK on a page) and goes back to the title, Enter answers OK or yes,
    // F1 shows the help.
    void onKeyPressed(engine::Key key) override;

    // The station buttons' question: whether to play `stage` (nothing while a dialog is open).
    void _clickStation(int stage);
    void _click0(engine::Ref*) { _clickStation(kTakao); }
    void _click1(engine::Ref*) { _clickStation(kNakano); }
    void _click2(engine::Ref*) { _clickStation(kShibuya); }
    // The answer to the station question.
    void dialogSelect(void* dialog);
    void _clickBack(engine::Ref* sender);
    // Today's daily station: the same question, naming it, then its game on today's seed.
    void _clickDaily(void* sender);
    // Every explanation page, at any time.
    void _clickHowToPlay(void* sender);
    void _clickSettings(void* sender);
    // The pins' tap callback: the pins do not react to taps.
    void touchStationDamy(void*) {}

    int getPhase() const { return phase; }
    int getChosenStation() const { return chosenStation; }
    engine::Menu* getMenu() const { return menu; }
    engine::Menu* getBackMenu() const { return backMenu; }
    UIDialog* getDialog() const { return dialog; }
    UIBtn* getDailyButton() const { return dailyButton; }
    HelpOverlay* getHelp() const { return help; }
    HowToPlay* getHowToPlay() const { return howToPlay; }
    UIBtn* getHowToButton() const { return howToButton; }
    UIBtn* getSettingsButton() const { return settingsButton; }
    SettingsPanel* getSettings() const { return settings; }
    GameSpriteLayer* getLayer() const { return layer; }
    const AArray<TouchStationObject*>& getStations() const { return stations; }
    const AArray<int>& getStationIds() const { return stationIds; }
    const AArray<BuildingObject*>& getBuildings() const { return buildings; }

private:
    void createStations();
    void createBuildings();
    void _createMenu();
    // Opens the question whether to play `stage`; `daily` is today's challenge, or date 0.
    void askToPlay(int stage, const DailyChallenge& daily);
    // The station buttons and the daily button, hidden while a question is open.
    void showChoices(bool shown);
    // The station's best kept score under its button (tag kTagBestScore).
    void addBestScore(engine::Node* button, int stage);
    void useMapProjection();
    // Replaces this scene through the fade, once: a second request (a tap in the same frame, a
    // button pressed during the fade) is ignored.
    void leaveFor(engine::Scene* next);

    engine::Menu* menu = nullptr;
    engine::Menu* backMenu = nullptr;
    int phase = kPhasePages;
    TMXObject* map = nullptr;
    GameSpriteLayer* layer = nullptr;
    AArray<TouchStationObject*> stations;  // owned
    AArray<int> stationIds;
    AArray<BuildingObject*> buildings;     // owned
    UIDialog* dialog = nullptr;
    UIBtn* dailyButton = nullptr;
    HelpOverlay* help = nullptr;
    HowToPlay* howToPlay = nullptr;
    UIBtn* howToButton = nullptr;
    UIBtn* settingsButton = nullptr;
    SettingsPanel* settings = nullptr;
    int chosenStation = 0;
    DailyChallenge chosenDaily;  // date 0 unless the question is about today's daily station
    bool leaving = false;
    bool ownsProjection = false;
};
