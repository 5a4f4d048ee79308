/*
 * Finds the folder with the game's content and makes it the engine's asset root. A configured root
 * comes first; otherwise the candidates are built from the program's folder and tried in order
 * until one holds the marker file. The result is an empty string on success or a line listing the
 * folders tried.
 */
#include "platform/ContentFolder.h"

#include <sys/stat.h>

#include <filesystem>

#include "InstallLayout.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

bool holdsContent(const std::string& folder) {
    struct stat info {};
    const std::string marker = folder + "/" + kContentMarker;
    // A directory with the marker's name does not count.
    return ::stat(marker.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::vector<std::string> contentFolderCandidates(const std::string& programFolder) {
    std::vector<std::string> folders;
    // An empty program folder would turn into "/assets" at the file system root, so just the
    // installed folder is tried then.
    if (!programFolder.empty()) {
        folders.push_back(programFolder + "/assets");
        // "/usr/games/../share/games/ekimae" reads better, in the line of tried folders, as the folder it is.
        folders.push_back((std::filesystem::path(programFolder) / kDataFolderFromProgram).lexically_normal().string());
    }
    folders.push_back(kInstalledDataFolder);
    return folders;
}

ContentSearch searchContentFolder(const std::vector<std::string>& candidates) {
    ContentSearch search;
    for (const std::string& folder : candidates) {
        // Recorded before the test, so the list also includes the folder that matched.
        search.tried.push_back(folder);
        if (holdsContent(folder)) {
            search.folder = folder;
            break;
        }
    }
    return search;
}

std::string useContentFolder() {
#ifdef __EMSCRIPTEN__
    // The page mounts the content where the engine's asset root already points: nothing to search.
    return "";
#else
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // A configured root ends the search without a look for the marker.
    if (std::string configured = engine::FileUtils::configuredAssetRoot(); !configured.empty()) {
        files->setAssetRoot(configured);
        return "";
    }
    const ContentSearch search = searchContentFolder(contentFolderCandidates(engine::FileUtils::programFolder()));
    if (!search.folder.empty()) {
        files->setAssetRoot(search.folder);
        return "";
    }
    std::string line = std::string("the game's content (") + kContentMarker + ") is in none of these folders:";
    for (const std::string& folder : search.tried) line += " " + engine::quotedForLog(folder, engine::kLongestLoggedPath);
    return line + " (set EKIMAE_ASSET_ROOT to the folder that holds it)";
#endif
}
