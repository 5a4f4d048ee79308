#pragma once
// The early warning of a waiting spot filling up: from kWarningCount passengers on, a pulsing
// marker stands over the spot when it is in view on the shown floor; otherwise an arrow at the
// edge of the screen points at it (a tap on it brings the view there) and the floor button that
// leads to its floor pulses beside that floor's number. A short sound plays each time a spot
// reaches the count from below. It only reads the game; it changes nothing of it.

#include <functional>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
}

class GameSpriteLayer;
class SimTile;

class OverflowWarning : public engine::Node, public engine::TargetedTouchHandler {
public:
    // Of the nineteen passengers that end the game on one spot.
    static constexpr int kWarningCount = 15;

    // `showSpot` is called with the spot whose arrow was tapped.
    static OverflowWarning* create(GameSpriteLayer* layer, std::function<void(SimTile*)> showSpot);
    bool init(GameSpriteLayer* layer, std::function<void(SimTile*)> showSpot);
    // The floor buttons that pulse (either may be null) and where their floor number shows.
    void setFloorButtons(engine::Node* up, engine::Node* down);
    // Follows the waiting counts, the view and the shown floor; `dt` drives the pulse only.
    void update(float dt);
    // Once the game has ended: no more warnings, the floor buttons at rest.
    void stop();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    struct Spot {
        SimTile* tile = nullptr;
        bool warned = false;
        engine::Label* marker = nullptr;  // over the spot while it is warned and in view
        engine::Label* arrow = nullptr;   // at the edge while it is warned and out of view
    };
    const std::vector<Spot>& getSpots() const { return spots; }
    // The floor button pulsing (+1 up, -1 down, 0 none) and the floor number beside it.
    int getPulsingButton() const { return pulsing; }
    engine::Label* getFloorNumber() const { return floorNumber; }

private:
    // Where the spot is drawn on the screen, on its own floor's plane.
    engine::Vec2 screenPoint(const SimTile* tile) const;
    void place(Spot& spot, float pulse);
    void pulseButtons(float pulse);

    GameSpriteLayer* layer = nullptr;
    std::function<void(SimTile*)> showSpot;
    std::vector<Spot> spots;
    engine::Node* upButton = nullptr;
    engine::Node* downButton = nullptr;
    float buttonScale = 1.0f;  // the floor buttons' own, under the pulse
    engine::Label* floorNumber = nullptr;
    int pulsing = 0;
    int pulsingFloor = -1;
    float phase = 0.0f;
    SimTile* pressed = nullptr;  // the spot whose arrow a finger is on
};
