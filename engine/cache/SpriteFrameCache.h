#pragma once
// Named sprite frames, mostly from sprite sheets (a PNG with a property list of its frames).

#include <string>
#include <unordered_set>

#include "engine/base/EngineSingleton.h"
#include "engine/base/RefMap.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class SpriteFrameCache : public EngineSingleton<SpriteFrameCache> {
public:

    // Adds every frame of the sheet "name.plist"; its picture is the metadata's texture file, or
    // the plist's name with ".png". False (with one log line) when the sheet or its picture cannot
    // be read. Loading the same sheet again does nothing.
    bool addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The frame of that name, or null (a plain question: nothing is logged).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrames();

private:
    friend class EngineSingleton<SpriteFrameCache>;
    SpriteFrameCache() = default;
    RefMap<SpriteFrame> frames_;
    std::unordered_set<std::string> loadedSheets_;
};

}  // namespace engine
