#include "app/ScratchFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

constexpr const char* kPrefix = "ekimae-data-";
// The handler has only what it can use without allocating.
char g_folder[4096] = {};
constexpr int kMostUsers = 1024;  // a batch runs at most this many games at once
volatile pid_t g_users[kMostUsers] = {};

// Removes `name` in the folder `parent` (a descriptor) with everything in it, using only calls
// that are safe in a signal handler; `depth` bounds the recursion (our folders are shallow).
void removeTree(int parent, const char* name, int depth) {
    if (::unlinkat(parent, name, 0) == 0 || errno != EISDIR || depth == 0) return;
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    alignas(8) char buffer[2048];
    // Each pass reads the listing from the start (removing changes it) until a pass finds nothing
    // that goes; what cannot be removed stays, and the folder with it.
    for (bool removedAny = true; removedAny;) {
        removedAny = false;
        ::lseek(fd, 0, SEEK_SET);
        for (long got; (got = ::getdents64(fd, reinterpret_cast<dirent64*>(buffer), sizeof buffer)) > 0;) {
            for (long at = 0; at < got;) {
                const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
                at += entry->d_reclen;
                if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
                removeTree(fd, entry->d_name, depth - 1);
                removedAny = removedAny || ::faccessat(fd, entry->d_name, F_OK, AT_SYMLINK_NOFOLLOW) != 0;
            }
        }
    }
    ::close(fd);
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

void removeOnSignal(int signal) {
    for (volatile pid_t& user : g_users) {
        if (user <= 0) continue;
        ::kill(user, SIGKILL);
        ::waitpid(user, nullptr, 0);
    }
    if (g_folder[0]) removeTree(AT_FDCWD, g_folder, 8);
    // Then end as the signal would have ended us.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// "ekimae-data-PID-XXXXXX" of a process that is gone.
bool isLeftOver(const std::string& name) {
    if (name.rfind(kPrefix, 0) != 0) return false;
    const char* digits = name.c_str() + std::strlen(kPrefix);
    char* end = nullptr;
    const long pid = std::strtol(digits, &end, 10);
    if (end == digits || *end != '-' || pid <= 0 || pid == ::getpid()) return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void removeLeftOvers(const std::filesystem::path& temporary) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(temporary, error)) {
        std::error_code ignored;
        if (isLeftOver(entry.path().filename().string()) && entry.is_directory(ignored) &&
            !entry.is_symlink(ignored)) {
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }
}

}  // namespace

std::string makeScratchFolder(std::string& problem) {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) {
        problem = "there is no folder for temporary files: " + error.message();
        return "";
    }
    removeLeftOvers(temporary);
    std::string folder = (temporary / (kPrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (folder.size() >= sizeof g_folder || !::mkdtemp(folder.data())) {
        problem = "cannot make a data folder in " + temporary.string();
        return "";
    }
    std::memcpy(g_folder, folder.c_str(), folder.size() + 1);
    struct sigaction action {};
    action.sa_handler = removeOnSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
    return folder;
}

void addScratchUser(pid_t pid) {
    for (volatile pid_t& user : g_users) {
        if (user == 0) {
            user = pid;
            return;
        }
    }
}

void removeScratchUser(pid_t pid) {
    for (volatile pid_t& user : g_users) {
        if (user == pid) user = 0;
    }
}
