#pragma once
// The passengers' animations: stand, walk and slip for every clothes colour in two drawn facings.

#include <string>

class SimAnimation {
public:
    SimAnimation() = delete;

    // Adds the object sheet's frames and registers the 48 passenger animations.
    static void load();
    // "chara<color>_<name>_<lu|ld>": "lu" for directions 0 and 3, "ld" for any other.
    static std::string getFileName(int color, const std::string& name, int dir);
};
