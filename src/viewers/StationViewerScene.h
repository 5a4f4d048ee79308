#pragma once
// The station viewer of `ekimae view --stage ID`: a stage built as the game scene builds it
// (floors in the sprite layer, tile graph, projection, ground objects, start floor), without
// passengers or trains, to pan, zoom (also +/-), switch floors (Page Up/Down) and tap; a caption
// names the floor shown and Escape quits. With the title view, the floors stand in place as in
// the title demo and the camera starts at column 6, row 6. With a crowd, passengers come in at
// every exit and walk to the platforms, and trains run on every track at the pace of a slider
// that starts at even shares.

#include <memory>
#include <string>
#include <vector>

#include "engine/input/DesktopInput.h"
#include "math/AArray.h"
#include "scene/BaseScene.h"

class GameSpriteLayer;
class Slider;
class StationCrowd;
class TMXObject;
namespace engine {
class Label;
}

class StationViewerScene : public BaseScene, public engine::DesktopInputHandler {
public:
    struct Options {
        int stage = 1;
        int floor = -1;      // -1: the stage's start floor
        bool title = false;  // the title demo's layer and camera
        int crowd = 0;       // passengers to let in
    };

    // Null (with a log line) when the stage is unknown or its maps cannot be built.
    static StationViewerScene* create(const Options& options);
    ~StationViewerScene() override;
    bool init(const Options& options);
    void onUpdate(float dt) override;
    void onEnter() override;
    void onExit() override;
    void onKeyPressed(engine::Key key) override;

    GameSpriteLayer* getLayer() const { return layer; }

private:
    void changeFloor(int floor);
    void showCaption(int floor);
    void letCrowdIn(float dt);
    // The stage's trains as a game starts them: rails, exit weights, the slider.
    void startTrains(int stageId);

    GameSpriteLayer* layer = nullptr;
    AArray<TMXObject*> floors;
    int floorCount = 0;
    int stage = 0;
    bool title = false;
    engine::Label* caption = nullptr;
    std::unique_ptr<StationCrowd> crowd;
    int crowdLeft = 0;
    float crowdTimer = 0.0f;
    Slider* slider = nullptr;  // child
};

// True when `view`'s arguments ask for the station viewer rather than the map viewer.
bool isStationViewerCall(const std::vector<std::string>& arguments);
// The stages whose map files are among the assets, by id.
std::vector<int> stagesWithMaps();
// Reads "--stage ID [--floor N] [--title] [--crowd N]" into `options`; the problem in one line, or "".
std::string parseStationViewerArguments(const std::vector<std::string>& arguments,
                                        StationViewerScene::Options& options);
