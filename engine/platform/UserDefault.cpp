#include "engine/platform/UserDefault.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "engine/base/Log.h"
#include "engine/platform/PosixFile.h"

namespace engine {

namespace {

constexpr const char* kFileName = "store.txt";
constexpr unsigned kFolderMode = 0700;
// A real store holds a few hundred short lines; a larger file is broken, never read into memory.
constexpr std::size_t kMaxStoreFileBytes = std::size_t(1) << 20;

std::string& chosenFolder() {
    static std::string folder;
    return folder;
}

// An environment path, or "" when unset, empty or relative (relative ones are invalid for XDG;
// they are named in a log line, as the player set them on purpose).
std::string absoluteFromEnvironment(const char* variable, bool reportRelative = true) {
    const char* value = std::getenv(variable);
    if (!value || !*value) return "";
    if (value[0] == '/') return value;
    if (reportRelative) {
        log("UserDefault: %s %s is not an absolute path; ignored", variable, quotedForLog(value, kLongestLoggedPath).c_str());
    }
    return "";
}

std::string homeFolder() {
    std::string home = absoluteFromEnvironment("HOME", false);
    if (!home.empty()) return home;
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return "";
}

std::string defaultFolder() {
    if (!chosenFolder().empty()) return chosenFolder();
    if (std::string folder = absoluteFromEnvironment("EKIMAE_DATA_DIR"); !folder.empty()) return folder;
    if (std::string data = absoluteFromEnvironment("XDG_DATA_HOME"); !data.empty()) return data + "/ekimae";
    if (std::string home = homeFolder(); !home.empty()) return home + "/.local/share/ekimae";
    return "";
}

std::string utcTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

}  // namespace

void UserDefault::setDirectory(const std::string& folder) {
    chosenFolder() = folder;
}

UserDefault::UserDefault() : folder_(defaultFolder()) {
    if (folder_.empty()) {
        log("UserDefault: no data folder (HOME is not set); saved values will not be kept");
        return;
    }
    load();
}

std::string UserDefault::getFilePath() const {
    return folder_.empty() ? "" : folder_ + "/" + kFileName;
}

void UserDefault::load() {
    if (const int removed = posix::removeStaleTemporaries(getFilePath())) {
        log("UserDefault: removed %d temporary file%s of an interrupted save in %s", removed, removed == 1 ? "" : "s",
            quotedForLog(folder_, kLongestLoggedPath).c_str());
    }
    std::string text;
    std::string error;
    switch (posix::readWholeFile(getFilePath(), text, error, kMaxStoreFileBytes)) {
        case posix::ReadStatus::missing:
            return;
        case posix::ReadStatus::failed:
            moveAside("cannot be read (" + error + ")");
            return;
        case posix::ReadStatus::ok:
            break;
    }
    if (const auto fault = parseStore(text, values_)) {
        values_.clear();
        moveAside("line " + std::to_string(fault->line) + ": " + fault->problem);
    }
}

// The bad file is kept for whoever wants to recover it; an earlier kept file is never replaced.
void UserDefault::moveAside(const std::string& problem) {
    const std::string path = getFilePath();
    const std::string stem = path + ".corrupt-" + utcTimestamp();
    for (int suffix = 0; suffix < 1000; ++suffix) {
        const std::string aside = suffix == 0 ? stem : stem + "-" + std::to_string(suffix);
        if (posix::renameWithoutReplacing(path, aside)) {
            log("UserDefault: %s %s; moved it to %s and started with an empty store", path.c_str(),
                problem.c_str(), aside.c_str());
            return;
        }
        if (errno != EEXIST) break;
    }
    fileIsProtected_ = true;
    log("UserDefault: %s %s; it could not be moved aside, so the store is empty and will not be saved",
        path.c_str(), problem.c_str());
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    if (!isValidStoreKey(key)) {
        log("UserDefault: refused key %s: keys are printable ASCII without '=', spaces or a leading '#'",
            quotedForLog(key).c_str());
        return;
    }
    auto [entry, added] = values_.try_emplace(key, value);
    if (!added && entry->second == value) return;
    entry->second = value;
    changed_ = true;
}

bool UserDefault::flush() {
    if (!changed_) return true;
    const std::string path = getFilePath();
    if (path.empty() || fileIsProtected_) {
        log("UserDefault: not saving: %s",
            path.empty() ? "there is no data folder" : "the unreadable store file is kept");
        return false;
    }
    std::string error;
    if (!posix::makeFolders(folder_, kFolderMode, error)) {
        log("UserDefault: cannot create the folder %s (%s); values not saved", folder_.c_str(),
            error.c_str());
        return false;
    }
    if (!posix::replaceFileAtomically(path, serialiseStore(values_), error)) {
        log("UserDefault: cannot save %s: %s", path.c_str(), error.c_str());
        return false;
    }
    changed_ = false;
    return true;
}

}  // namespace engine
