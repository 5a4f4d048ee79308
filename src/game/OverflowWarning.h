#pragma once
// The early warning of a waiting spot filling up, in steps: from kStepCounts[0] waiting in yellow,
// from the last step in red. A pulsing marker stands over the spot when it is in view on the shown
// floor; otherwise an arrow at the edge of the screen points at it (a tap on it brings the view
// there; the arrows of several spots on one edge stand apart along it) and the floor button that
// leads to its floor pulses beside that floor's number. Both show the spot's waiting by train
// colour. A short sound plays each time a spot reaches the red step from below. It only reads the
// game; it changes nothing of it, but reports to the game's outcome how long before an overflow
// each step warned of it.

#include <functional>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
}

class GameSpriteLayer;
class SimTile;
class WarningBadge;

class OverflowWarning : public engine::Node, public engine::TargetedTouchHandler {
public:
    // Of the nineteen passengers that end the game on one spot: the counts at which the warning
    // turns yellow and red. Measured with `ekimae sim` ("warned"): from yellow an overflow is on
    // average more than one train of a track away, from red about half of one.
    static constexpr int kSteps = 2;
    static constexpr int kStepCounts[kSteps] = {7, 12};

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
        int step = 0;                  // the steps reached, 0 while the spot is not warned
        WarningBadge* badge = nullptr;  // shown while warned: over the spot, or at the edge
        bool atEdge = false;           // the badge is an arrow at the edge of the view
        double risen[kSteps] = {};     // game time at which the spot last reached each step
    };
    const std::vector<Spot>& getSpots() const { return spots; }
    // The floor button pulsing (+1 up, -1 down, 0 none) and the floor number beside it.
    int getPulsingButton() const { return pulsing; }
    engine::Label* getFloorNumber() const { return floorNumber; }

private:
    // Where the spot is drawn on the screen, on its own floor's plane.
    engine::Vec2 screenPoint(const SimTile* tile) const;
    void place(Spot& spot, float pulse);
    // A finger at `point` is on the spot's arrow (its plate, or near its middle).
    bool arrowAt(const Spot& spot, const engine::Vec2& point) const;
    // The arrow's count and the waiting by colour; `standsFor` spots merged into it.
    void showArrow(Spot& spot, int standsFor);
    // Arrows on one edge stand apart along it, in the order of the spots they point at; where
    // they cannot all stand apart, close ones merge.
    void stackArrows();
    void pulseButtons(float pulse);
    // Once, when the game has ended by an overflow: how long each step warned before it.
    void reportLeads();

    GameSpriteLayer* layer = nullptr;
    std::function<void(SimTile*)> showSpot;
    std::vector<Spot> spots;
    engine::Node* upButton = nullptr;
    engine::Node* downButton = nullptr;
    engine::Label* floorNumber = nullptr;
    int pulsing = 0;
    int pulsingFloor = -1;
    float phase = 0.0f;
    bool reported = false;
    SimTile* pressed = nullptr;  // the spot whose arrow a finger is on
};
