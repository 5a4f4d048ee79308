#include "engine/platform/UserDefault.h"

#include <pwd.h>
#include <sys/stat.h>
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

// The file a save replaces: `path` itself, or the target of the link at `path` ("" when the link
// leads nowhere).
std::string writtenPath(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return "";
    std::string target = resolved;
    std::free(resolved);
    return target;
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
    readFile();
}

bool UserDefault::readFile() {
    values_.clear();
    std::string text;
    std::string error;
    switch (posix::readWholeFile(getFilePath(), text, error, kMaxStoreFileBytes)) {
        case posix::ReadStatus::missing:
            return true;
        case posix::ReadStatus::failed:
            moveAside("cannot be read (" + error + ")");
            return !fileIsProtected_;
        case posix::ReadStatus::ok:
            break;
    }
    const StoreParse parsed = parseStore(text, values_);
    if (parsed.wholeFileProblem) {
        values_.clear();
        moveAside(*parsed.wholeFileProblem);
    } else if (!parsed.faults.empty() && text != keptBadText_) {
        keptBadText_ = text;
        keepCopyOfBadLines(parsed.faults);
    }
    return !fileIsProtected_;
}

// A name beside the store for a bad file, never one that is taken; `place` moves or links the
// file there and sets errno. "" when no name could be had.
std::string UserDefault::putAside(bool (*place)(const std::string& from, const std::string& to)) const {
    const std::string path = getFilePath();
    const std::string stem = path + ".corrupt-" + utcTimestamp();
    for (int suffix = 0; suffix < 1000; ++suffix) {
        const std::string aside = suffix == 0 ? stem : stem + "-" + std::to_string(suffix);
        if (place(path, aside)) return aside;
        if (errno != EEXIST) break;
    }
    return "";
}

// The bad file is kept for whoever wants to recover it; an earlier kept file is never replaced.
void UserDefault::moveAside(const std::string& problem) {
    const std::string path = getFilePath();
    if (const std::string aside = putAside(posix::renameWithoutReplacing); !aside.empty()) {
        log("UserDefault: %s %s; moved it to %s and started with an empty store", path.c_str(), problem.c_str(),
            aside.c_str());
        return;
    }
    fileIsProtected_ = true;
    log("UserDefault: %s %s; it could not be moved aside, so the store is empty and will not be saved",
        path.c_str(), problem.c_str());
}

// The good lines are used; the original stays beside the store as it was (a second name of the
// same file, which the next save's rename leaves alone), so that a hand edit is never lost.
void UserDefault::keepCopyOfBadLines(const std::vector<StoreLineFault>& faults) {
    const std::string path = getFilePath();
    const std::string aside = putAside([](const std::string& from, const std::string& to) {
        return ::link(from.c_str(), to.c_str()) == 0;
    });
    if (aside.empty()) fileIsProtected_ = true;
    const std::string kept = aside.empty() ? "the original could not be copied, so it will not be saved over"
                                           : "the original is kept as " + aside;
    constexpr size_t kMostFaultsLogged = 5;
    for (size_t i = 0; i < faults.size() && i < kMostFaultsLogged; ++i) {
        log("UserDefault: %s line %d: %s; %s (%s)", path.c_str(), faults[i].line, faults[i].problem.c_str(),
            faults[i].repaired ? "repaired" : "left out, the other lines are read", kept.c_str());
    }
    if (faults.size() > kMostFaultsLogged) {
        log("UserDefault: %s: %zu more bad lines left out or repaired", path.c_str(), faults.size() - kMostFaultsLogged);
    }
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
    if (!added && entry->second == value && !unwritten_.count(key)) return;
    entry->second = value;
    unwritten_[key] = value;
}

bool UserDefault::update(const std::function<void()>& change) {
    if (!change && unwritten_.empty()) return true;
    const std::string path = getFilePath();
    if (path.empty() || fileIsProtected_) {
        if (change) change();
        if (unwritten_.empty()) return true;
        log("UserDefault: not saving: %s",
            path.empty() ? "there is no data folder" : "the unreadable store file is kept");
        return false;
    }
    std::string error;
    if (!posix::makeFolders(folder_, kFolderMode, error)) {
        if (change) change();
        log("UserDefault: cannot create the folder %s (%s); values not saved", folder_.c_str(), error.c_str());
        return false;
    }
    const posix::FolderLock lock(folder_);
    const bool writable = readFile();
    const StoreValues onDisk = values_;
    for (const auto& [key, value] : unwritten_) values_[key] = value;
    if (change) change();
    if (!writable) {
        log("UserDefault: not saving: the unreadable store file is kept");
        return false;
    }
    if (values_ == onDisk) {
        unwritten_.clear();
        return true;
    }
    // A store that is a link (to a synced folder, say) is written through to its target.
    const std::string target = writtenPath(path);
    if (target.empty()) {
        log("UserDefault: not saving: %s is a link to nothing that can be written",
            quotedForLog(path, kLongestLoggedPath).c_str());
        return false;
    }
    if (!posix::replaceFileAtomically(target, serialiseStore(values_), error)) {
        log("UserDefault: cannot save %s: %s", path.c_str(), error.c_str());
        return false;
    }
    unwritten_.clear();
    keptBadText_.clear();
    return true;
}

}  // namespace engine
