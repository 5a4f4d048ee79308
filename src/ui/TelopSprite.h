#pragma once
// A caption picture over the station that plays one of two canned animations: type 0 rises and
// fades out once (results over a stopped train), type 1 pulses for ever after a random start
// delay (the marks over an angry or a slipping passenger).

#include <string>

#include "world/GameSprite.h"

class TelopSprite : public GameSprite {
public:
    enum Type { kRiseAndFade = 0, kPulse = 1 };

    // From a sheet frame of that name or, failing that, an image file; null when neither exists.
    static TelopSprite* create(const char* picture);
    bool init(const std::string& picture);

    // Starts animation `type` on the caption, which its caller has placed and added to a parent.
    // `remove` (type 0 only) takes the caption off its parent at the end. Other types do nothing.
    void play(int type, bool remove);
};
