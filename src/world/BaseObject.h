#pragma once
// Everything that stands in the station: a position in world coordinates (column, floor, row), a
// direction, a simulation state with a pending change, and a screen position and depth from the
// quarter view. Objects chain on the tile they stand on, so they are list nodes.

#include <cstddef>
#include <string>
#include <utility>

#include "core/InternedName.h"
#include "math/List.h"
#include "math/Vector.h"

class GameSpriteLayer;
class SimState;
namespace engine {
class Node;
}

class BaseObject : public List {
public:
    // The first bytes of an object, which the object manager asks for ahead of the object's frame
    // in a crowd too large for the caches: whatever every frame reads belongs within them.
    static constexpr std::size_t kEveryFrameBytes = 248;

    BaseObject();
    ~BaseObject() override;

    virtual void setPosition(int x, int z);
    virtual void setPosition(const Vector3& position);
    virtual void addPosition(const Vector3& delta);
    virtual const Vector3& getPosition() const { return position; }
    // True for directions 0 and 1, which the pictures show mirrored.
    virtual bool isSpriteFlip() const;
    virtual int getDirection() const { return direction; }
    virtual bool init() { return true; }
    // Runs the state's frame, then projects the position onto the screen.
    virtual void onUpdate(float dt);
    virtual void setZOrder() {}
    virtual void setAnchorPixcel(const Vector2& pixels) {}
    virtual void setAnchorPoint(const Vector2& anchor) {}
    virtual void printPosition() {}
    virtual void setTargetFloor(int floor) {}
    // The picture the object manager puts on the layer, when the object has one.
    virtual engine::Node* getSprite() const { return nullptr; }

    // The state change happens later, when the owner calls changeState; "" asks for none.
    void changeStateRequest(const std::string& name) { requestedState = name.empty() ? nullptr : &internName(name); }
    bool isChangeState() const { return requestedState != nullptr; }
    // The state asked for, or "" when none is.
    const std::string& getRequestedState() const;
    // Leaves the current state and enters the requested one (none for an unknown name).
    bool changeState();
    SimState* getState() const { return state; }
    // The current state's name, or "" without one.
    const std::string& getStateName() const;

    void setDirection(int dir) { direction = dir; }
    const Vector3& getScreenPosition() const { return screenPosition; }
    int getId() const { return id; }
    GameSpriteLayer* getLayer() const { return layer; }

    // Read after each passenger's frame by the object manager, with the state request.
    bool removeRequest = false;

protected:
    // The screen position of the cell the object stands on, with the depth of the cell's far
    // corner, so that whatever stands on the cell draws in front of its floor.
    Vector3 projectOnCell() const;
    // Places a sprite at a screen position and sorts it among its siblings by the depth.
    static void placeSprite(engine::Node* sprite, const Vector3& screen);

    // What every frame of a walker reads comes first, side by side with what a passenger adds to
    // it: a crowd of tens of thousands does not fit the caches, and each line it spans is one more
    // to bring in. The rarely read ones (id, layer, direction) fill gaps or go last.
    Vector3 position;
    Vector3 screenPosition;
    int id;
    SimState* state = nullptr;
    const std::string* requestedState = nullptr;  // interned; null when none is asked for
    GameSpriteLayer* layer = nullptr;
    int direction = 4;
};

// Objects are owned by their managers, not reference counted: construct, init, null on failure.
template <class T, class... Args>
T* makeObject(Args&&... args) {
    T* object = new T();
    if (object->init(std::forward<Args>(args)...)) return object;
    delete object;
    return nullptr;
}
