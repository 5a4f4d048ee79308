/*
 * Shows a caption picture and runs one of two animations on it, a single rise or an endless pulse.
 * Any other type leaves the sprite as it is.
 */
#include "ui/TelopSprite.h"

#include "engine/actions/Actions.h"
#include "math/CMath_ios.h"

TelopSprite* TelopSprite::create(const char* picture) {
    // A std::string must not be built from a null pointer, so null becomes an empty name.
    const std::string name = picture ? picture : "";
    return engine::createObjectWith<TelopSprite>([&](TelopSprite& s) { return s.init(name); });
}

bool TelopSprite::init(const std::string& picture) { return GameSprite::init(picture); }

void TelopSprite::play(int type, bool remove) {
    using namespace engine;
    if (type == kRiseAndFade) {
        std::vector<FiniteTimeAction*> rise = {EaseOut::create(MoveBy::create(0.3f, Vec2(0, 50)), 2.0f),
                                               DelayTime::create(0.2f)};
        // Comes after 0.3 + 0.2 seconds, just when the fade beside it ends (0.1 + 0.3 + 0.1), so
        // the caption isn't cut off while visible.
        if (remove) rise.push_back(RemoveSelf::create());
        runAction(Spawn::create(Sequence::create(rise),
                                Sequence::create(FadeTo::create(0.1f, 255), DelayTime::create(0.3f),
                                                 FadeTo::create(0.1f, 0))));
    } else if (type == kPulse) {
        // One delay per caption, kept in every round, so marks made together do not pulse in step.
        const float delay = CMath_ios::frand(0.0f, 0.5f, 1000);
        // Keeps the caption invisible during the first delay. The pulse never ends by itself and
        // ignores `remove`; a round lasts 2.75 seconds plus the delay.
        setScale(0.0f);
        runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(delay), ScaleTo::create(0.3f, 0.3f), ScaleTo::create(0.15f, 0.1f),
            ScaleTo::create(0.1f, 0.25f), ScaleTo::create(0.1f, 0.2f), DelayTime::create(1.5f),
            ScaleTo::create(0.1f, 0.0f), DelayTime::create(0.5f))));
    }
}
