#pragma once
// TrueType fonts opened once per (file, size) and shared by every label. Fonts are named by bare
// file name and found through the search paths; a font that cannot be opened is logged once.

#include <map>
#include <string>
#include <unordered_set>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache {
public:
    static FontCache* getInstance();
    // Closes every font (labels keep the pictures they already rendered).
    static void destroyInstance();

    // The font at that pixel size, or null when it cannot be found or opened.
    TTF_Font* font(const std::string& file, int pixelSize);

    ~FontCache();

private:
    FontCache() = default;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::unordered_set<std::string> reported_;
    bool started_ = false;
};

}  // namespace engine
