/*
 * Registers the passengers' animations under composed names and composes the same names again for
 * lookup, so both functions must keep to one pattern.
 */
#include "sim/SimAnimation.h"

#include <cstdio>

#include "engine/cache/SpriteFrameCache.h"
#include "sim/Anime.h"

namespace {
constexpr int kColors = 8;
const char* const kFacings[] = {"ld", "lu"};
}  // namespace

void SimAnimation::load() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("object_pack.plist");
    static const int walkFrames[] = {1, 2, 1, 3};
    static const int slipFrame[] = {4};
    char format[64];
    char name[64];
    for (int c = 0; c < kColors; ++c) {
        for (const char* f : kFacings) {
            // The doubled percent sign leaves a "%d" for the frame number: colour 3 facing "ld"
            // gives "chara3_ld%d.png".
            std::snprintf(format, sizeof format, "chara%d_%s%%d.png", c, f);
            std::snprintf(name, sizeof name, "chara%d_stand_%s", c, f);
            Anime::addAnimationCache(format, name, 0, 1, 1.0f, true);
            std::snprintf(name, sizeof name, "chara%d_walk_%s", c, f);
            Anime::addAnimationCache(format, name, walkFrames, 4, 0.5f, true);
            std::snprintf(name, sizeof name, "chara%d_slip_%s", c, f);
            Anime::addAnimationCache(format, name, slipFrame, 1, 0.3f, true);
        }
    }
}

std::string SimAnimation::getFileName(int color, const std::string& name, int dir) {
    // Colour 3, "walk" and direction 0 give "chara3_walk_lu"; direction 4 (none) falls to "ld", so
    // it still names a registered animation.
    const char* facing = dir == 0 || dir == 3 ? "lu" : "ld";
    return "chara" + std::to_string(color) + "_" + name + "_" + facing;
}
