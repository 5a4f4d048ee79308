/*
 * Runs the station callback when a press ends unmoved, then lets the base class finish the
 * release.
 */
#include "ui/TouchStationObject.h"

TouchStationObject* TouchStationObject::create(const std::string& file, CallbackDelegate* receiver,
                                               DelegateMethod callback) {
    return makeObject<TouchStationObject>(file, receiver, callback);
}

bool TouchStationObject::init(const std::string& file, CallbackDelegate* owner, DelegateMethod callback) {
    if (!TouchObject::init(file)) return false;
    receiver = owner;
    stationCallback = callback;
    return true;
}

void TouchStationObject::touchEndedCallback(TouchSprite* touched) {
    // Must come before the base call, which clears `pressed`; placed after it, the callback would
    // never run.
    if (pressed) Callback{receiver, stationCallback}(this);
    TouchObject::touchEndedCallback(touched);
}
