/*
 * Hands out fonts from a map keyed by file and pixel size, starting the font renderer on the first
 * request that needs it. Opened fonts stay in the map until the cache is destroyed, so callers
 * borrow the pointers and must not close them.
 */
#include "engine/text/FontCache.h"

#include <SDL_ttf.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

// Fonts must be closed while the renderer is still running, so TTF_Quit comes last.
FontCache::~FontCache() {
    for (auto& entry : fonts_) TTF_CloseFont(entry.second);
    if (started_) TTF_Quit();
}

TTF_Font* FontCache::font(const std::string& file, int pixelSize) {
    if (pixelSize <= 0) return nullptr;
    const auto key = std::make_pair(file, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;

    if (!started_) {
        if (TTF_Init() != 0) {
            if (reported_.insert("").second) log("fonts: cannot start the font renderer: %s", TTF_GetError());
            return nullptr;
        }
        started_ = true;
    }
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    TTF_Font* opened = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!opened) {
        // Keyed by file alone, so a second failing size stays silent. The failure isn't kept in
        // `fonts_`, so the next call tries again.
        if (reported_.insert(file).second) {
            log("font %s: %s", quotedForLog(path.empty() ? file : path, kLongestLoggedPath).c_str(),
                path.empty() ? FileUtils::getInstance()->describeMissing(file).c_str() : TTF_GetError());
        }
        return nullptr;
    }
    fonts_.emplace(key, opened);
    return opened;
}

}  // namespace engine
