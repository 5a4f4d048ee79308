#pragma once
// Finding and reading the game's files. Every picture, map, font and sound is named by a bare file
// name and looked up in the asset root first, then in each search path in the order added.

#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // The folder searched first; relative search paths are taken inside it.
    // Defaults to $EKIMAE_ASSET_ROOT, else the folder "assets" beside the program.
    void setAssetRoot(const std::string& folder);
    const std::string& getAssetRoot() const;
    // Appends a folder to the search paths (searched after the root, in order).
    void addSearchPath(const std::string& folder);
    void setSearchPaths(const std::vector<std::string>& folders);
    const std::vector<std::string>& getSearchPaths() const;

    // The full path of the first match, or "" when no folder has the file. An absolute path is
    // returned as it is when that file exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // The whole file, or nothing when it cannot be found or read.
    std::optional<std::string> readFile(const std::string& name) const;

private:
    FileUtils();
    std::string root_;
    std::vector<std::string> searchPaths_;
};

}  // namespace engine
