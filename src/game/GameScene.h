#pragma once
// The scene in which one station is played: the station built for a stage id, the slider, floor
// and quit buttons and the score panel, the frame that runs the game's phases (start caption,
// tutorial, play, rush, game over) through the scene states, the batches of passengers coming in
// at the exits, and the teardown of every per-game singleton when the scene goes.

#include <string>

#include "engine/input/DesktopInput.h"
#include "game/ExitPeopleRequest.h"
#include "game/PlayPace.h"
#include "math/AArray.h"
#include "scene/BaseScene.h"

namespace engine {
class Label;
class Ref;
class Sprite;
}  // namespace engine

class FloorLabels;
class GameSpriteLayer;
class HelpOverlay;
class HowToPlay;
class OverflowWarning;
class SimTile;
class SummaryPanel;
class PaceControls;
class Notice;
class PauseVeil;
class SettingsPanel;
class ScorePanel;
class TMXObject;
class TouchSprite;
class UIDialog;

class GameScene : public BaseScene, public engine::DesktopInputHandler {
public:
    // Null (with a log line naming what failed) when the stage is unknown or cannot be built.
    static GameScene* create(int stage);
    ~GameScene() override;
    bool init(int stage);
    void onUpdate(float dt) override;
    void onEnter() override;
    void onExit() override;
    // The desktop's keys (see GameKeys.h).
    void onKeyPressed(engine::Key key) override;

    // Places the ground objects of every loaded floor.
    void createGroundObjects();
    // Creates `count` passengers at exit `exit` for trains of `colour`; returns how many were
    // made (none when the station has no such exit or no platform).
    int createExitPeople(int exit, int colour, int count);
    // The start caption's actions call it when they end.
    void SceneStepInit() { ++step; }
    void touchedTutorialPicture(void* sender);
    // Opens the result dialog with the text of the game's score and ranking.
    void openResult(const std::string& text);
    // The buttons of the result dialog.
    void resultDialog(void* sender);

    // Pause and speed. A paused game keeps its view, floors and slider for planning; nothing of
    // the game itself moves. No pause over a question, a tutorial page or a game that has ended.
    void setPaused(bool paused);
    void setSpeed(int updatesPerFrame);
    const PlayPace& getPace() const { return pace; }
    // Shows or hides the list of keys; the game stands still while it is shown.
    void toggleHelp();
    HelpOverlay* getHelp() const { return help; }
    OverflowWarning* getOverflowWarning() const { return warning; }
    SummaryPanel* getSummary() const { return summary; }
    // Where the picture of the station at the end was saved ("" until then, or when it could not be).
    const std::string& getShotPath() const { return shotPath; }
    // Brings the view to a waiting spot and its floor (a tap on a warning's arrow).
    void showSpot(SimTile* spot);
    PaceControls* getPaceControls() const { return paceControls; }
    // The player's own board over the result while it is open.
    UIDialog* getRankingDialog() const { return rankingDialog; }
    PauseVeil* getPauseVeil() const { return pauseVeil; }
    FloorLabels* getFloorLabels() const { return floorLabels; }
    Notice* getNotice() const { return notice; }
    HowToPlay* getHowToPlay() const { return howToPlay; }
    SettingsPanel* getSettings() const { return settings; }

    // The fields the game states work on.
    AArray<TMXObject*> floors;  // one per floor; the layer holds them
    GameSpriteLayer* layer = nullptr;
    float elapsed = 0.0f;
    int step = 0;
    int mode = 0;  // 1 while the quit question is open
    engine::Sprite* telop = nullptr;
    ExitPeopleRequests exitRequests;  // owned
    TouchSprite* tutorialPicture = nullptr;
    bool pictureTouched = false;
    int stage = 0;
    ScorePanel* scorePanel = nullptr;
    UIDialog* dialog = nullptr;
    engine::Label* startCaption = nullptr;
    engine::Sprite* startBack = nullptr;

private:
    bool buildStation();
    void createControls();
    void _clickUpFloor(engine::Ref* sender);
    void _clickDownFloor(engine::Ref* sender);
    void _clickSetting(engine::Ref* sender);
    void changeFloor(int floor);
    // One update of the game's own clock: everything the rules see in a frame.
    void stepGame(float dt);
    // A paused frame: only the view follows the player.
    void updatePausedView(float dt);
    // Between the game updates of a fast frame, the engine actions that run on the game's clock.
    void stepGameClockActions(float dt);
    // Neither a pause nor the quit question over a dialog, a tutorial page or a game that has ended.
    bool mayInterrupt() const;
    // In play ("game" or "rush"): past the start caption and the tutorial pages.
    bool isPlaying() const;
    // Saves the next drawn frame in the data folder's "shots/".
    void takeEndShot();
    void _clickPause(void* sender);
    void _clickSpeed(void* sender);
    // The pause menu's buttons.
    void _clickResume(void* sender);
    void _clickRestart(void* sender);
    void _clickHowToPlay(void* sender);
    void _clickSettings(void* sender);
    void _clickQuitToMap(void* sender);
    // The result's "back" button: on to the route map.
    void leaveGame();
    // The result's "Retry" on the desktop: the same station again, on a new seed.
    void retryStation();
    // Closes the result and fades to `next` (nothing when it is null).
    void leaveFor(engine::Scene* next);
    // The result's ranking button on a platform without a leaderboard service.
    void showLocalRanking();
    // The quit question's answer, looked at every frame while it is open.
    void answerQuitQuestion();
    // Stops or restarts the engine actions that belong to the game's own clock (the start caption).
    void freezeGameActions(bool frozen);
    // The pace buttons, their mark and the veil over a paused station, as the pace stands.
    void showPace();
    int floorCount = 0;
    bool resultOpen = false;           // `dialog` is the result
    bool leaving = false;              // the fade to the next scene has begun
    UIDialog* rankingDialog = nullptr;  // over the result while open
    PlayPace pace;
    PaceControls* paceControls = nullptr;
    PauseVeil* pauseVeil = nullptr;
    Notice* notice = nullptr;
    HowToPlay* howToPlay = nullptr;  // made when first asked for  // "music off" and the like, for a moment
    SettingsPanel* settings = nullptr;  // made when first asked for
    HelpOverlay* help = nullptr;     // made when first asked for
    OverflowWarning* warning = nullptr;
    engine::Node* floorButtons[2] = {};  // up, down
    FloorLabels* floorLabels = nullptr;
    SummaryPanel* summary = nullptr;     // beside the result
    bool shotTaken = false;              // the picture at the end has been asked for
    bool playBegan = false;              // an update of play has run
    std::string shotPath;
    bool pausedBeforeHelp = false;
};
