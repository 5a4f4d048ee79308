#include "engine/platform/FileUtils.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/PosixFile.h"

namespace engine {

namespace {

std::string withoutTrailingSlashes(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Why a bare name may not be looked up, or null when it may. Without ".." components a relative
// name cannot leave the folder it is joined to.
const char* problemWithBareName(const std::string& name) {
    if (name.empty()) return "the name is empty";
    if (name.find('\0') != std::string::npos) return "the name contains a NUL byte";
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return "\"..\" would leave the asset folders";
        start = end + 1;
    }
    return nullptr;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : root_(defaultAssetRoot()) {
    updateFolders();
}

std::string FileUtils::defaultAssetRoot() {
    const char* configured = std::getenv("EKIMAE_ASSET_ROOT");
    if (configured && isAbsolute(configured)) return withoutTrailingSlashes(configured);
    if (configured && *configured) {
        log("FileUtils: EKIMAE_ASSET_ROOT \"%s\" is not an absolute path; ignored", configured);
    }
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        log("FileUtils: cannot find the running program (%s); assets are looked up in ./assets",
            error.message().c_str());
        return "assets";
    }
    return (program.parent_path() / "assets").string();
}

void FileUtils::setAssetRoot(const std::string& folder) {
    root_ = withoutTrailingSlashes(folder);
    updateFolders();
}

void FileUtils::addSearchPath(const std::string& folder) {
    searchPaths_.push_back(folder);
    updateFolders();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& folders) {
    searchPaths_ = folders;
    updateFolders();
}

void FileUtils::updateFolders() {
    folders_.assign(1, root_);
    for (const std::string& folder : searchPaths_) {
        folders_.push_back(isAbsolute(folder) ? folder : joinPath(root_, folder));
    }
}

FileUtils::Lookup FileUtils::find(const std::string& name) const {
    if (isAbsolute(name)) return {isRegularFile(name) ? name : std::string()};
    if (const char* problem = problemWithBareName(name)) {
        log("FileUtils: refused file name \"%s\": %s", name.c_str(), problem);
        return {{}, true};
    }
    for (const std::string& folder : folders_) {
        std::string candidate = joinPath(folder, name);
        if (isRegularFile(candidate)) return {std::move(candidate)};
    }
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    return find(name).path;
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !find(name).path.empty();
}

std::optional<std::string> FileUtils::readFile(const std::string& name, std::size_t maxBytes) const {
    const Lookup found = find(name);
    if (found.refused) return std::nullopt;
    if (found.path.empty()) {
        log("FileUtils: cannot find \"%s\"%s", name.c_str(), isAbsolute(name) ? "" : " in the asset folders");
        return std::nullopt;
    }
    std::string contents;
    std::string error;
    switch (posix::readWholeFile(found.path, contents, error, maxBytes)) {
        case posix::ReadStatus::ok:
            return contents;
        case posix::ReadStatus::missing:
            error = "it disappeared while being opened";
            break;
        case posix::ReadStatus::failed:
            break;
    }
    log("FileUtils: cannot read %s: %s", found.path.c_str(), error.c_str());
    return std::nullopt;
}

}  // namespace engine
