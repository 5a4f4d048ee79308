#pragma once
// Every bare file name the game uses is found in the asset root, then in these folders, in this
// order (a file in an earlier folder wins).

#include "engine/platform/FileUtils.h"

inline constexpr const char* kGameSearchFolders[] = {"effect", "map",   "MenuButton", "slider", "sounds",
                                                     "telop",  "train", "ui",         "test"};

// Appends the game's folders to the search paths.
inline void addGameSearchFolders() {
    for (const char* folder : kGameSearchFolders) engine::FileUtils::getInstance()->addSearchPath(folder);
}
