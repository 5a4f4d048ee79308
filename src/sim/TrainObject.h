#pragma once
// A train: a world object drawn as a row of segments trailing one tile apart behind its head
// along its track, each an upper picture (band 0) and a lower picture (band 1). Segments outside
// the station's grid are hidden, so a train comes into view piece by piece. Its four states drive
// it through its parameter slots; the train manager owns it.

#include <string>
#include <vector>

#include "core/Var.h"
#include "world/BaseObject.h"

class GameSprite;

enum TrainParamSlot {
    TRAIN_PARAM_RAIL = 1,         // int: the rail id again, for the train manager
    TRAIN_PARAM_TYPE = 2,         // int: train type 0..3; colour c boards when c mod 4 equals it
    TRAIN_PARAM_PHASE = 4,        // int: step within the current state
    TRAIN_PARAM_TIMER = 5,        // float: seconds counted within the current state
    TRAIN_PARAM_WAVE = 6,         // int: waves of passengers already let off
    TRAIN_PARAM_OUT_COLOR = 7,    // int: colour of the passengers who change trains
    TRAIN_PARAM_EXIT_WAVES = 8,   // int: waves of passengers who leave the station
    TRAIN_PARAM_SE_MOVEIN = 14,   // bool: the arrival sound has played
    TRAIN_PARAM_NUM = 15,
};

class TrainObject : public BaseObject {
public:
    // Segments per car: the pictures repeat three segment drawings along the train.
    static constexpr int SEGMENTS_PER_CAR = 3;

    static TrainObject* create(GameSpriteLayer* layer, const std::string& name, int cars);
    ~TrainObject() override;
    bool init(GameSpriteLayer* layer, const std::string& name, int cars);

    // Puts the segments on the train's floor: upper pictures in band 0, lower ones in band 1.
    void addLayer(GameSpriteLayer* layer, int floor);
    using BaseObject::setPosition;
    void setPosition(const Vector3& position) override;
    void onUpdate(float dt) override;
    // Trains on another floor than the shown one are drawn faint (lower pictures hidden).
    void setTargetFloor(int floor) override;

    void openDoor();
    void closeDoor();
    // Places, shows or hides and depth-sorts every segment behind the head; nothing in a run that
    // shows no pictures.
    void spriteUpdate();

    Var& getParam(int slot) { return params[slot]; }
    const Var& getParam(int slot) const { return params[slot]; }
    int getRailId() const { return railId; }
    void setRailId(int rail);
    int getSegmentCount() const { return segmentCount; }
    int getFloor() const { return floor; }
    GameSprite* getUpperSprite(int segment) const { return segments[segment].upper; }
    GameSprite* getLowerSprite(int segment) const { return segments[segment].lower; }

private:
    struct Segment {
        GameSprite* upper = nullptr;  // retained
        GameSprite* lower = nullptr;  // retained
    };

    // Replaces every upper picture by "<name>_<k>_<picture>.png".
    void changeUpperPictures(const char* picture);

    int railId = 0;
    int segmentCount = 0;
    std::vector<Segment> segments;
    int floor = 0;
    std::string spriteName;
    Var params[TRAIN_PARAM_NUM];
    bool otherFloor = false;  // drawn faint: the shown floor is not the train's
};
