#pragma once
// Every bare file name the game uses is found in the asset root, then in these folders, in this
// order (a file in an earlier folder wins).

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"

inline constexpr const char* kGameSearchFolders[] = {"effect", "map",   "MenuButton", "slider", "sounds",
                                                     "telop",  "train", "ui",         "test"};

// Appends the game's folders to the search paths, those not there yet.
inline void addGameSearchFolders() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const char* folder : kGameSearchFolders) {
        const std::vector<std::string>& paths = files->getSearchPaths();
        if (std::find(paths.begin(), paths.end(), folder) == paths.end()) files->addSearchPath(folder);
    }
}
