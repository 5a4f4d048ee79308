#pragma once
// Reads a sprite-sheet description: an XML property list naming each frame's rectangle
// (the "format 2" and "format 3" layouts of texture packers).

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

struct SheetFrame {
    std::string name;
    Rect rect;  // in texture pixels, top-left origin, unrotated size
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;
};

struct SheetDescription {
    std::string textureFileName;  // from the metadata; empty when not given
    Size textureSize;             // from the metadata; zero when not given
    std::vector<SheetFrame> frames;
};

// The sheet, or nothing with the problem in `error`.
std::optional<SheetDescription> parseSheetPlist(const std::string& xml, std::string& error);

}  // namespace engine
