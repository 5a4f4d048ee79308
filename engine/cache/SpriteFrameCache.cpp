/*
 * Fills a name-to-frame table from sprite sheets. A load goes from the property list's text
 * through the parser to the picture in TextureCache, and then each rectangle is checked against
 * that picture before any frame is added. A sheet that fails at one of these steps therefore adds
 * no frames and is not remembered, so it can be tried again.
 */
#include "engine/cache/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/cache/SheetPlist.h"
#include "engine/cache/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// The game's largest sheet description is under 100 kilobytes.
constexpr std::size_t kMaxSheetFileBytes = std::size_t(16) << 20;

std::string pictureNameFor(const std::string& plist) {
    // "ui/hud.plist" gives "ui/hud.png"; a name without a dot just gets ".png" appended.
    const size_t dot = plist.rfind('.');
    return (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
}

// The rectangle carries the unrotated size, so a rotated frame swaps its sides here: one of 40x100
// at (200, 0) needs a picture at least 300 wide and 40 high. Touching the right or bottom edge is
// allowed.
bool insideTexture(const Rect& rect, bool rotated, const Texture& texture) {
    const float w = rotated ? rect.size.height : rect.size.width;
    const float h = rotated ? rect.size.width : rect.size.height;
    return rect.origin.x >= 0 && rect.origin.y >= 0 && rect.origin.x + w <= texture.getPixelsWide() &&
           rect.origin.y + h <= texture.getPixelsHigh();
}
}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (loadedSheets_.count(plist)) return true;
    const std::string name = quotedForLog(plist, kLongestLoggedPath);
    std::string error;
    const std::optional<std::string> text = FileUtils::getInstance()->readFile(plist, kMaxSheetFileBytes, error);
    if (!text) {
        log("sprite sheet %s: %s", name.c_str(), error.c_str());
        return false;
    }
    const std::optional<SheetDescription> sheet = parseSheetPlist(*text, error);
    if (!sheet) {
        log("sprite sheet %s: %s", name.c_str(), error.c_str());
        return false;
    }
    const std::string pictureName = sheet->textureFileName.empty() ? pictureNameFor(plist) : sheet->textureFileName;
    Texture* texture = TextureCache::getInstance()->addImage(pictureName);
    if (!texture) {
        log("sprite sheet %s: its picture %s cannot be loaded", name.c_str(),
            quotedForLog(pictureName, kLongestLoggedPath).c_str());
        return false;
    }
    for (const SheetFrame& frame : sheet->frames) {
        if (!insideTexture(frame.rect, frame.rotated, *texture)) {
            log("sprite sheet %s: frame %s lies outside its %dx%d picture", name.c_str(),
                quotedForLog(frame.name).c_str(), texture->getPixelsWide(), texture->getPixelsHigh());
            return false;
        }
    }
    // Runs only after every frame has passed the check above.
    for (const SheetFrame& frame : sheet->frames) {
        addSpriteFrame(SpriteFrame::create(texture, frame.rect, frame.rotated, frame.offset, frame.sourceSize),
                       frame.name);
    }
    loadedSheets_.insert(plist);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) { frames_.insert(name, frame); }

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const { return frames_.find(name); }

void SpriteFrameCache::removeSpriteFrames() {
    // Both are cleared together: a sheet still listed as loaded would make the next request return
    // true without bringing its frames back.
    frames_.clear();
    loadedSheets_.clear();
}

}  // namespace engine
