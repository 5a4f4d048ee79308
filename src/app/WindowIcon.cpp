/*
 * Copies one frame's pixels out of the station sheet's texture and centres them on a transparent
 * square, returning nothing when the frame cannot be cut out as it lies.
 */
#include "app/WindowIcon.h"

#include <algorithm>

#include "engine/cache/SpriteFrameCache.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "world/StationBuild.h"

namespace {
constexpr const char* kIconFrame = "chara0_ld0.png";  // a passenger in the first colour, facing the viewer
}

std::optional<engine::Image> makeWindowIcon() {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(std::string(StationBuild::kStationSheet) + ".plist");
    const engine::SpriteFrame* frame = cache->getSpriteFrameByName(kIconFrame);
    // A rotated frame lies turned on the sheet, so copying it row by row would give a picture on
    // its side.
    if (!frame || !frame->getTexture() || frame->isRotated()) return std::nullopt;
    const engine::Texture& sheet = *frame->getTexture();
    const engine::Rect& rect = frame->getRect();
    const int w = static_cast<int>(rect.size.width), h = static_cast<int>(rect.size.height);
    const int x0 = static_cast<int>(rect.origin.x), y0 = static_cast<int>(rect.origin.y);
    // The copy below indexes the pixels directly, so an empty frame or one running past the right
    // or bottom edge ends here.
    if (w <= 0 || h <= 0 || x0 + w > sheet.getPixelsWide() || y0 + h > sheet.getPixelsHigh()) return std::nullopt;

    engine::Image icon;
    icon.width = icon.height = std::max(w, h);
    icon.rgba.assign(static_cast<size_t>(icon.width) * static_cast<size_t>(icon.height) * 4, 0);
    // An odd spare pixel goes to the right or bottom: 20 wide in a square of 31 leaves 5 on the
    // left, 6 on the right.
    const int left = (icon.width - w) / 2, top = (icon.height - h) / 2;
    for (int y = 0; y < h; ++y) {
        const auto* from = &sheet.getPixels()[(static_cast<size_t>(y0 + y) * static_cast<size_t>(sheet.getPixelsWide()) +
                                               static_cast<size_t>(x0)) * 4];
        auto* to = &icon.rgba[(static_cast<size_t>(top + y) * static_cast<size_t>(icon.width) + static_cast<size_t>(left)) * 4];
        std::copy(from, from + static_cast<size_t>(w) * 4, to);
    }
    return icon;
}
