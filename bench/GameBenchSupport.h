#pragma once
// What a benchmark that plays a game leaves behind, taken down: the director with its scene (the
// game's world goes with it), the caches of pictures and animations, the saved values and the
// scratch data folder.

#include <filesystem>
#include <string>

#include "engine/cache/AnimationCache.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "save/SaveParam.h"

inline void endBenchGame(const std::string& dataFolder) {
    engine::Director::destroyInstance();
    engine::AnimationCache::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    Lib::SaveParam::deleteInstance();
    engine::UserDefault::destroyInstance();
    engine::UserDefault::setDirectory("");
    if (!dataFolder.empty()) std::filesystem::remove_all(dataFolder);
}
