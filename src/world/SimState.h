#pragma once
// One state of an object's life ("walk", "goal", "train_stop_in" …). A state is a single shared
// object: it keeps nothing between calls, and everything an object needs lives in the object.

#include <string>

class BaseObject;

class SimState {
public:
    virtual ~SimState() = default;
    // The object has just entered the state.
    virtual void onInit(BaseObject* object) = 0;
    // Once per frame while the object is in the state.
    virtual void onMain(BaseObject* object) = 0;
    // The object is leaving the state.
    virtual void onDestroy(BaseObject* object) = 0;

    // The registry name, set when the state is registered.
    std::string name;
};

// A state whose three operations do nothing.
class SimState_Nothing : public SimState {
public:
    void onInit(BaseObject*) override {}
    void onMain(BaseObject*) override {}
    void onDestroy(BaseObject*) override {}
};
