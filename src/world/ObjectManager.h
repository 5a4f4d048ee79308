#pragma once
// Owns the passengers, the ground objects and the touch objects of a scene, puts their sprites on
// the sprite layer,
// runs the passengers' states every frame, deletes those that asked to leave, and tells every
// object when the shown floor changes.

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "math/AArray.h"
#include "math/Vector.h"

class BaseObject;
class GameSpriteLayer;
class GroundObject;

class ObjectManager : public Singleton<ObjectManager> {
public:
    ~ObjectManager();
    bool init() { return true; }

    void createWorld(const Vector3& size) { worldSize = size; }
    void setLayer(GameSpriteLayer* spriteLayer) { layer = spriteLayer; }
    GameSpriteLayer* getLayer() const { return layer; }

    // Enters the passenger's "init" state at once, puts its sprite on band 0 of its floor where it
    // stands and keeps it (owned).
    void addObject(BaseObject* passenger);
    // Deletes the passenger; the others keep their order.
    void deleteObject(BaseObject* passenger);
    // Puts a ground object (owned) on a cell: upper picture on band 0, lower on band 1.
    void addGroundObject(GroundObject* ground, int column, int floor, int row);
    // Replaces picture `index` of a ground object, anchored like a plain floor.
    void changeGroundSprite(GroundObject* ground, const std::string& name, int index);
    // Puts a touch object (owned) with its sprite on the effect band of its floor. Touch objects
    // come from the UI toolkit; only their world-object side is needed here.
    void addTouchObject(BaseObject* touchObject);
    // Takes the object and its sprite off again, without deleting it.
    void removeTouchObject(BaseObject* touchObject);
    // Stores the shown floor and tells every passenger, then every ground object; nothing while
    // the floor is locked.
    void setTargetFloor(int floor);
    int getTargetFloor() const { return targetFloor; }

    // Every passenger's frame, then the state changes they asked for (in list order), then the
    // deletions of those that asked to leave.
    void onUpdate(float dt);

    int getPassengerCount() const { return passengers.getCount(); }
    BaseObject* getPassenger(int i) const { return passengers.get(i); }
    int getGroundObjectCount() const { return grounds.getCount(); }
    GroundObject* getGroundObject(int i) const { return grounds.get(i); }
    int getTouchObjectCount() const { return touchObjects.getCount(); }
    BaseObject* getTouchObject(int i) const { return touchObjects.get(i); }

private:
    AArray<BaseObject*> passengers;
    AArray<GroundObject*> grounds;
    AArray<BaseObject*> touchObjects;
    // The passengers (by place in the list) that asked for a change or to leave in this frame's
    // pass, noted while each one's memory is at hand: the walks after it visit only these.
    std::vector<int> asked;
    GameSpriteLayer* layer = nullptr;
    int targetFloor = 0;
    Vector3 worldSize;
};
