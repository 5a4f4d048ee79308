#pragma once
// Where the game's content (pictures, sheets, sounds, maps, the font) is found: the one place
// that knows the layouts it may be in. $EKIMAE_ASSET_ROOT wins when set. Else a build folder has
// it in "assets" beside the program; an install keeps it in its data folder, found relative to the
// program so that any prefix or DESTDIR works without rebuilding; last comes the data folder the
// build was configured to install into. A platform with a fixed content folder replaces the search
// here and nothing else.

#include <string>
#include <vector>

// A file every complete content folder has: a folder without it does not hold the content.
inline constexpr const char* kContentMarker = "train/object_pack.plist";

struct ContentSearch {
    std::string folder;              // the first that holds the content; "" when none does
    std::vector<std::string> tried;  // every folder looked at, in order
};

// The folders that may hold the content of a program that lives in `programFolder` ("" when
// unknown), in the order they are tried (without $EKIMAE_ASSET_ROOT).
std::vector<std::string> contentFolderCandidates(const std::string& programFolder);
// The first of `candidates` that holds the content.
ContentSearch searchContentFolder(const std::vector<std::string>& candidates);

// Makes the content folder the asset root and returns "". When no folder holds the content the
// asset root stays as it was and the one line to show is returned, naming every folder tried.
std::string useContentFolder();
