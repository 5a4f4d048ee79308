#pragma once
// What the floor buttons say: each names the floor it leads to ("3F"; nothing, and dimmed, where
// there is none), and over them the floor shown is named with the station's floors ("2F / 8").

#include <string>

#include "engine/scene/Node.h"

class Text;

class FloorLabels : public engine::Node {
public:
    // `up` and `down` are the buttons; the labels go on them, the floor's name over `up`.
    static FloorLabels* create(engine::Node* up, engine::Node* down);
    bool init(engine::Node* up, engine::Node* down);
    // Follows the floor shown (0 the lowest) of `floorCount`; the same floor again changes nothing.
    void refresh(int floor, int floorCount);

    static std::string floorName(int floor) { return std::to_string(floor + 1) + "F"; }
    Text* getShown() const { return shown; }
    Text* getUpLabel() const { return upLabel; }
    Text* getDownLabel() const { return downLabel; }

private:
    engine::Node* upButton = nullptr;
    engine::Node* downButton = nullptr;
    Text* upLabel = nullptr;
    Text* downLabel = nullptr;
    Text* shown = nullptr;
    int shownFloor = -1;
    int shownCount = -1;
};
