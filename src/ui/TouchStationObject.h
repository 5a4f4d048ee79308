#pragma once
// The pin of one station on the route map: a touch object that calls its station callback (with
// itself) when a press ends without having moved.

#include <string>

#include "ui/TouchObject.h"

class TouchStationObject : public TouchObject {
public:
    // Null for an empty picture name.
    static TouchStationObject* create(const std::string& file, CallbackDelegate* receiver, DelegateMethod callback);
    using TouchObject::init;
    bool init(const std::string& file, CallbackDelegate* receiver, DelegateMethod callback);

    void touchEndedCallback(TouchSprite* touched) override;

private:
    CallbackDelegate* receiver = nullptr;
    DelegateMethod stationCallback = nullptr;
};
