#pragma once
// TrueType fonts opened once per (file, size) and shared by every label. Fonts are named by bare
// file name and found through the search paths; a font that cannot be opened is logged once.

#include <map>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/base/EngineSingleton.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache : public EngineSingleton<FontCache> {
public:

    // The font at that pixel size, or null when it cannot be found or opened.
    TTF_Font* font(const std::string& file, int pixelSize);

    ~FontCache();

private:
    friend class EngineSingleton<FontCache>;
    FontCache() = default;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::unordered_set<std::string> reported_;
    bool started_ = false;
};

}  // namespace engine
