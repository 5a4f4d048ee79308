/*
 * Turns file names into full paths and reads the files behind them. The lookup list folders_ is
 * rebuilt by updateFolders whenever the root or the search paths change, so a lookup just walks a
 * ready list. The rule for names lives in find; fullPathForFilename and isFileExist wrap it, and
 * readFile runs it before passing the path to posix::readWholeFile. A name that fails gives an
 * empty string or nullopt, with the reason logged or handed back.
 */
#include "engine/platform/FileUtils.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/PosixFile.h"

namespace engine {

namespace {

// The size test keeps "/" itself whole; "/data//" becomes "/data".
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
    // stat follows symbolic links, so a link to a regular file counts, while a folder or a
    // dangling link does not.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Why a bare name may not be looked up, or null when it may. Without ".." components a relative
// name cannot leave the folder it is joined to.
const char* problemWithBareName(const std::string& name) {
    if (name.empty()) return "the name is empty";
    if (name.find('\0') != std::string::npos) return "the name contains a NUL byte";
    size_t start = 0;
    // Walks the parts between slashes and compares each one whole: "a/../b" is refused at its
    // second part, but "a..b" passes because its single part is not exactly "..".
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
    // Built on the first call, which is when the environment is read for the root; setAssetRoot
    // changes it afterwards.
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : root_(defaultAssetRoot()) {
    updateFolders();
}

std::string FileUtils::defaultAssetRoot() {
    if (std::string configured = configuredAssetRoot(); !configured.empty()) return configured;
#ifdef EKIMAE_WEB_ASSET_ROOT
    // In a browser the content is a package the page mounts at a fixed place.
    return EKIMAE_WEB_ASSET_ROOT;
#else
    const std::string program = programFolder();
    return program.empty() ? "assets" : joinPath(program, "assets");
#endif
}

std::string FileUtils::configuredAssetRoot() {
    const char* configured = std::getenv("EKIMAE_ASSET_ROOT");
    if (configured && isAbsolute(configured)) return withoutTrailingSlashes(configured);
    if (configured && *configured) {
        log("FileUtils: EKIMAE_ASSET_ROOT %s is not an absolute path; ignored",
            quotedForLog(configured, kLongestLoggedPath).c_str());
    }
    return "";
}

std::string FileUtils::programFolder() {
    std::error_code error;
    // On Linux this link points to the running executable. The overload with an error code reports
    // failure through it instead of throwing.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        log("FileUtils: cannot find the running program (%s); assets are looked up from the working folder",
            error.message().c_str());
        return "";
    }
    return program.parent_path().string();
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
    // Starts again with the root alone, then appends. With root "/game/assets", the search path
    // "maps" becomes "/game/assets/maps" and "/extra" stays as it is. searchPaths_ keeps the
    // folders as given, so relative ones follow a later change of root.
    folders_.assign(1, root_);
    for (const std::string& folder : searchPaths_) {
        folders_.push_back(isAbsolute(folder) ? folder : joinPath(root_, folder));
    }
}

std::string FileUtils::find(const std::string& name) const {
    if (isAbsolute(name)) return isRegularFile(name) ? name : std::string();
    if (const char* problem = problemWithBareName(name)) {
        log("FileUtils: refused file name %s: %s", quotedForLog(name, kLongestLoggedPath).c_str(), problem);
        return "";
    }
    for (const std::string& folder : folders_) {
        std::string candidate = joinPath(folder, name);
        // A folder that bears the wanted name is passed over, and the search goes on.
        if (isRegularFile(candidate)) return candidate;
    }
    return "";
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    return find(name);
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !find(name).empty();
}

const char* FileUtils::problemWithAssetName(const std::string& name) {
    return isAbsolute(name) ? "an absolute path would leave the asset folders" : problemWithBareName(name);
}

std::string FileUtils::describeMissing(const std::string& name) const {
    std::vector<std::string> paths;
    if (isAbsolute(name)) {
        paths.push_back(name);
    } else if (!problemWithBareName(name)) {
        for (const std::string& folder : folders_) paths.push_back(joinPath(folder, name));
    }
    // Reports the first non-regular thing in lookup order. A refused bare name leaves the list
    // empty and ends as "file not found".
    for (const std::string& path : paths) {
        const std::string kind = posix::describeNonRegular(path);
        if (!kind.empty()) return quotedForLog(path, kLongestLoggedPath) + " is " + kind + ", not a file";
    }
    return "file not found";
}

std::optional<std::string> FileUtils::readFile(const std::string& name, std::size_t maxBytes,
                                               std::string& problem) const {
    const std::string quoted = quotedForLog(name, kLongestLoggedPath);
    // Checked before calling find, which would log the refusal; this overload reports a refused
    // name through `problem` alone.
    if (const char* refusal = problemWithBareName(name); refusal && !isAbsolute(name)) {
        problem = "refused file name " + quoted + ": " + refusal;
        return std::nullopt;
    }
    const std::string found = find(name);
    if (found.empty()) {
        const std::string why = describeMissing(name);
        // The comparison relies on the exact text describeMissing returns; change both together.
        problem = why != "file not found" ? "cannot read " + why
                                          : quoted + " not found" + (isAbsolute(name) ? "" : " in the asset folders");
        return std::nullopt;
    }
    std::string contents;
    std::string error;
    switch (posix::readWholeFile(found, contents, error, maxBytes)) {
        case posix::ReadStatus::ok:
            return contents;
        // readWholeFile leaves `error` unset for a missing file, so the reason is filled in here.
        // The file was there when find looked, moments before.
        case posix::ReadStatus::missing:
            error = "it disappeared while being opened";
            break;
        case posix::ReadStatus::failed:
            break;
    }
    problem = "cannot read " + quotedForLog(found, kLongestLoggedPath) + ": " + error;
    return std::nullopt;
}

std::optional<std::string> FileUtils::readFile(const std::string& name, std::size_t maxBytes) const {
    std::string problem;
    std::optional<std::string> contents = readFile(name, maxBytes, problem);
    if (!contents) log("FileUtils: %s", problem.c_str());
    return contents;
}

}  // namespace engine
