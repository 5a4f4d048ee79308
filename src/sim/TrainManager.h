#pragma once
// The station's tracks and trains. One rail record per track, built from the tile graph, with the
// platform spots of the track; for every free track a next-train gauge that fills at the pace the
// train-type slider sets and, when full, brings a train of the type the slider draws; the
// passengers waiting for each colour; and where an entering passenger should wait.
//
// A station scene calls createRails once after the tile graph is built (the game scene then
// attaches its slider) and onUpdate once per frame; when the shown floor changes it tells the
// trains with setTargetFloor, as it tells the object manager.

#include <vector>

#include "core/Singleton.h"
#include "math/AArray.h"
#include "math/Vector.h"

class GameSpriteLayer;
class GaugeSprite;
class SimTile;
class SimTileData;
class Slider;
class TrainObject;

// One train type: its cars and the name its pictures begin with.
struct TRAIN_INFO {
    int number;
    const char* name;
};

inline constexpr int TRAIN_TYPE_NUM = 4;
extern const TRAIN_INFO g_train_info[TRAIN_TYPE_NUM];

// One track.
struct RAIL_INFO {
    RAIL_INFO() = default;
    RAIL_INFO(const RAIL_INFO&) = delete;
    RAIL_INFO& operator=(const RAIL_INFO&) = delete;
    ~RAIL_INFO();

    int id = 0;         // the group of the start tile; the track's platform spots share it
    int dir = 0;        // direction code in which trains run
    Vector3 startPos;   // trains appear here
    Vector3 stopPos;    // and stop here
    Vector3 endPos;     // and leave toward and beyond this
    AArray<SimTile*> goalTiles;  // the platform spots, in tile storage order
    GaugeSprite* gauge = nullptr;  // retained; none in the title demo
    float gaugeValue = 0.0f;       // 0..100: how near the next train is
    int mark = 0;                  // a train type drawn for the track; sets the gauge's pace
    // The passengers waiting on the spots, by colour AND 3, are kept by WaitingCount under the
    // rail's id, which releases each passenger's share exactly once.
};

class TrainManager : public Singleton<TrainManager> {
public:
    // What Slider::lot answers when no train is to come.
    static constexpr int NO_TRAIN = 4;

    ~TrainManager();
    bool init() { return true; }

    // Builds a rail for every start tile, walks its track, and marks as platform spots the
    // targets that carry a rail's id.
    void createRails(GameSpriteLayer* layer, SimTileData* tiles);
    void setSlider(Slider* trainSlider) { slider = trainSlider; }
    Slider* getSlider() const { return slider; }
    GameSpriteLayer* getLayer() const { return layer; }

    // The first rail with that id, or null.
    RAIL_INFO* getRailInfo(int id) const;
    // The rails' ids in increasing order: rail ids are target groups shared with the exits, so
    // they need not run 0 … n − 1.
    int getRailCount() const { return static_cast<int>(railIds.size()); }
    int getRailId(int i) const { return railIds[static_cast<std::size_t>(i)]; }

    static const TRAIN_INFO& getTrainInfo(int type) { return g_train_info[type]; }
    static int getTargetIndexBit(int group, int index);

    // The least reserved platform spot of rail `id`; on equal reserve the one nearer to `from`
    // (when given), on equal distance the earlier. Null for a rail without spots.
    SimTile* getFreeExitIndexFromNear(SimTile* from, int id) const;

    // True when a train may come on rail `id`: every train of it is already leaving.
    bool isCreateTrain(int id) const;
    // A train of `type` running in on rail `id`; null for an unknown rail or type.
    TrainObject* createTrain(int id, int type);
    // Deletes the train; the others keep their order.
    void deleteObject(TrainObject* train);
    int getTrainCount() const { return trains.getCount(); }
    TrainObject* getTrain(int i) const { return trains.get(i); }

    // Every train's frame, the removals, then the gauges of the free tracks.
    void onUpdate(float dt);
    // Fades the trains standing on other floors, as passengers and ground do; nothing while the
    // floor is locked.
    void setTargetFloor(int floor);

    // The percentage of the station's passengers of colour `color` (mod 3) who wait at rail `id`.
    int getWaitingLot(int color, int id) const;

private:
    // A free track's gauge grows at the slider's pace; a full one brings a train of the type the
    // slider draws.
    void _updateGauge(RAIL_INFO* rail, float dt);
    // Four rails before the stop point, or as far back as the track goes.
    void _createGauge(RAIL_INFO* rail, SimTile* stop);

    Slider* slider = nullptr;
    AArray<RAIL_INFO*> rails;  // owned, in creation order
    AArray<TrainObject*> trains;  // owned
    GameSpriteLayer* layer = nullptr;
    std::vector<int> railIds;
};
