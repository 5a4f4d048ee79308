#pragma once
// Finding and reading the game's files. Every picture, map, font and sound is named by a bare file
// name and looked up in the asset root first, then in each search path in the order added.
// Bare names come from content people edit (maps, tables), so a name that climbs out with ".." is
// refused instead of resolved.

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // $EKIMAE_ASSET_ROOT when it is an absolute path, else the folder "assets" beside the program.
    static std::string defaultAssetRoot();

    // The folder searched first; relative search paths are taken inside it.
    void setAssetRoot(const std::string& folder);
    const std::string& getAssetRoot() const { return root_; }
    // Appends a folder to the search paths (searched after the root, in order).
    void addSearchPath(const std::string& folder);
    void setSearchPaths(const std::vector<std::string>& folders);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The full path of the first match, or "" when no folder has the file (or the name is refused,
    // with a log line). An absolute path is returned as it is when that file exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // The whole file, or nothing (with one log line naming it) when it cannot be found or read, or
    // when it is larger than `maxBytes` (a cap for files that outside hands may have replaced).
    std::optional<std::string> readFile(const std::string& name,
                                        std::size_t maxBytes = std::numeric_limits<std::size_t>::max()) const;

private:
    FileUtils();
    struct Lookup {
        std::string path;  // "" when not found
        bool refused = false;
    };
    Lookup find(const std::string& name) const;
    void updateFolders();

    std::string root_;
    std::vector<std::string> searchPaths_;
    // The root, then each search path made absolute: the order of lookup.
    std::vector<std::string> folders_;
};

}  // namespace engine
