#pragma once
// Finding and reading the game's files. Every picture, map, font and sound is named by a bare file
// name and looked up in the asset root first, then in each search path in the order added.
// Bare names come from content people edit (maps, tables), so a name that climbs out with ".." is
// refused instead of resolved.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // $EKIMAE_ASSET_ROOT when it is an absolute path, else the folder "assets" beside the program.
    static std::string defaultAssetRoot();
    // $EKIMAE_ASSET_ROOT when it is an absolute path, else "" (a relative one is ignored, with a log line).
    static std::string configuredAssetRoot();
    // The folder of the running program, or "" (with a log line) when it cannot be known.
    static std::string programFolder();

    // The folder searched first; relative search paths are taken inside it.
    void setAssetRoot(const std::string& folder);
    const std::string& getAssetRoot() const { return root_; }
    // Appends a folder to the search paths (searched after the root, in order).
    void addSearchPath(const std::string& folder);
    void setSearchPaths(const std::vector<std::string>& folders);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Why a name written in content may not be looked up (absolute, "..", empty), or null when it
    // stays inside the asset folders.
    static const char* problemWithAssetName(const std::string& name);

    // The full path of the first match, or "" when no folder has the file (or the name is refused,
    // with a log line). An absolute path is returned as it is when that file exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // The whole file, or nothing (with one log line naming it) when it cannot be found or read, or
    // is larger than `maxBytes` (each reader names its own limit, far above any real file).
    std::optional<std::string> readFile(const std::string& name, std::size_t maxBytes) const;
    // The same without the log line: `problem` says why (for readers that name the file their way).
    std::optional<std::string> readFile(const std::string& name, std::size_t maxBytes, std::string& problem) const;
    // Why `name` has no full path, for a log line: "file not found", or what stands in the file's
    // place ("\"/a/b.png\" is a folder, not a file").
    std::string describeMissing(const std::string& name) const;

private:
    FileUtils();
    // The full path, or "" when not found or refused (with a log line).
    std::string find(const std::string& name) const;
    void updateFolders();

    std::string root_;
    std::vector<std::string> searchPaths_;
    // The root, then each search path made absolute: the order of lookup.
    std::vector<std::string> folders_;
};

}  // namespace engine
