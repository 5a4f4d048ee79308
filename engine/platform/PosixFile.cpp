/*
 * Reads, replaces, renames and locks files through POSIX calls, with size limits and readable
 * errors. A replacement is written to a temporary file beside the target, synced, and renamed over
 * it, so a reader sees the old contents or the new, not a mixture. Temporary names carry the
 * writer's process id, which lets the stale-file removal tell leftovers from files still being
 * written. Most failures are worded from errno, so the order of calls after a failure matters
 * throughout.
 */
#include "engine/platform/PosixFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include "engine/web/WebPage.h"
#endif

namespace engine::posix {

namespace {

std::string describe(const char* step, int error) {
    return std::string(step) + ": " + std::strerror(error);
}

// "save.dat" gives ".", "/save.dat" gives "/", and "/data/save.dat" gives "/data".
std::string parentFolder(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, std::string_view data) {
    // write may take only part of the data: if 4 of 10 bytes go out, the next turn offers the
    // remaining 6. A signal that interrupts it before any byte is written just means another try.
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// close may overwrite errno, which the callers still need to describe the step that failed.
void closeKeepingErrno(int fd) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

// Without this the new name may reach the disk before the folder entry does.
bool syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    if (::fsync(fd) != 0) {
        closeKeepingErrno(fd);
        return false;
    }
    return ::close(fd) == 0;
}

// O_EXCL so that a stray file of an earlier crash (or another process) is never written into.
int createTemporary(const std::string& path, std::string& temporary, unsigned mode) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The temporary stands in the target's own folder because rename cannot cross file
        // systems. The counter moves on with each attempt, so a taken name leads to a fresh one;
        // any error other than EEXIST is returned at once.
        temporary = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// An empty answer means a regular file, and callers test for that.
std::string kindOf(mode_t mode) {
    if (S_ISREG(mode)) return "";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "something other than a file";
}

std::string tooLarge(std::uintmax_t size, std::size_t maxBytes) {
    return "it is " + std::to_string(size) + " bytes, more than the limit of " + std::to_string(maxBytes);
}

// "NAME.tmp-PID-N" with decimal PID and N, exactly as createTemporary makes them.
bool isOurTemporaryName(const std::string& name, const std::string& prefix, long& pid) {
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    // For "a.tmp-12-3" the rest is "12-3": the dash is at 2 and pid becomes 12. "a.tmp-12-" is
    // refused because nothing follows the dash.
    const std::string_view rest = std::string_view(name).substr(prefix.size());
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) return false;
    const auto digits = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) return false;
    // A number too big for long comes back as a fault, so the name is not taken as ours. Zero is
    // refused too, since kill would take it as a whole process group.
    const auto [end, fault] = std::from_chars(rest.data(), rest.data() + dash, pid);
    return fault == std::errc() && pid > 0;
}

}  // namespace

ReadStatus readWholeFile(const std::string& path, std::string& contents, std::string& error, std::size_t maxBytes) {
    // O_NONBLOCK keeps a FIFO in place of the file from stalling us; it changes nothing for files.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // ENOTDIR: a part of the path is a file, so this file cannot exist either.
        if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::missing;
        error = describe("open", errno);
        return ReadStatus::failed;
    }
    struct stat info {};
    // Examines the open descriptor, not the path, so the checks apply to the very file that is
    // read below even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "it is " + kindOf(info.st_mode);
        ::close(fd);
        return ReadStatus::failed;
    }
    // Sized before reading, so that a huge (or sparse) file is refused without touching memory.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        error = tooLarge(static_cast<std::uintmax_t>(info.st_size), maxBytes);
        ::close(fd);
        return ReadStatus::failed;
    }
    contents.clear();
    contents.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    // Reads until end of file instead of trusting the size found above, which may have changed
    // since.
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = describe("read", errno);
            ::close(fd);
            return ReadStatus::failed;
        }
        // Checked before appending, so contents never exceeds the limit even when the file grows
        // during the read.
        if (contents.size() + static_cast<size_t>(got) > maxBytes) {
            error = "it grew past the limit of " + std::to_string(maxBytes) + " bytes while being read";
            contents.clear();
            contents.shrink_to_fit();
            ::close(fd);
            return ReadStatus::failed;
        }
        contents.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return ReadStatus::ok;
}

bool fitsSizeLimit(const std::string& path, std::size_t maxBytes, std::string& error) {
    struct stat info {};
    // A path that cannot be examined counts as fitting, with `error` untouched: the answer
    // concerns size alone.
    if (::stat(path.c_str(), &info) != 0 || static_cast<std::uintmax_t>(info.st_size) <= maxBytes) return true;
    error = tooLarge(static_cast<std::uintmax_t>(info.st_size), maxBytes);
    return false;
}

std::string describeNonRegular(const std::string& path) {
    struct stat info {};
    // Nothing at the path gives "" just as a regular file does, so "" does not prove that the file
    // exists.
    if (::stat(path.c_str(), &info) != 0) return "";
    return kindOf(info.st_mode);
}

namespace {

// Removes the regular files of `folder` that our atomic replacement of a file named `target`
// left behind ("TARGET.tmp-PID-N") when no live process of that id can still be writing them.
template <class IsTarget>
int removeTemporariesOfDeadWriters(const std::string& folder, IsTarget isTarget) {
    DIR* directory = ::opendir(folder.c_str());
    if (!directory) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        // The last mark is used, so a target whose own name contains ".tmp-" is still split
        // correctly.
        const size_t mark = name.rfind(".tmp-");
        long pid = 0;
        if (mark == std::string::npos || !isTarget(std::string_view(name).substr(0, mark)) ||
            !isOurTemporaryName(name, name.substr(0, mark + 5), pid)) {
            continue;
        }
        // A live process of that id may be writing it right now; leave it.
        if (pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) continue;
        const std::string full = folder + "/" + name;
        struct stat info {};
        // lstat does not follow links, so a symbolic link with such a name is left alone. Only
        // files really unlinked are counted.
        if (::lstat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(full.c_str()) == 0) ++removed;
    }
    ::closedir(directory);
    return removed;
}

}  // namespace

// Files bearing this process's own id count as leftovers, so call this only when no replacement of
// the same file is under way here. A path without a slash is used whole, since npos + 1 wraps to
// 0.
int removeStaleTemporaries(const std::string& path) {
    const std::string file = path.substr(path.rfind('/') + 1);
    return removeTemporariesOfDeadWriters(parentFolder(path), [&](std::string_view target) { return target == file; });
}

int removeStaleTemporariesIn(const std::string& folder, std::string_view extension) {
    return removeTemporariesOfDeadWriters(folder, [&](std::string_view target) {
        // Something must precede the extension: with ".dat", "a.dat" matches and ".dat" alone does
        // not.
        return target.size() > extension.size() && target.substr(target.size() - extension.size()) == extension;
    });
}

bool makeFolders(const std::string& folder, unsigned mode, std::string& error) {
    // The search starts at 1 to skip a leading slash. "/a/b" makes "/a", then "/a/b"; levels that
    // already exist are accepted.
    size_t end = folder.find('/', 1);
    for (;;) {
        const std::string prefix = folder.substr(0, end);
        if (!prefix.empty() && ::mkdir(prefix.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) {
            error = describe("mkdir", errno);
            return false;
        }
        if (end == std::string::npos) break;
        end = folder.find('/', end + 1);
    }
    // EEXIST is also what mkdir gives when a plain file has the name, so the final path is checked
    // to be a folder.
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = "it exists and is not a folder";
        return false;
    }
    return true;
}

namespace {

// What stays at `path` after a failed replacement.
std::string whatIsKept(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? "; the previous file is kept" : "; there was no previous file";
}

}  // namespace

bool replaceFileAtomically(const std::string& path, std::string_view data, std::string& error, unsigned mode) {
    std::string temporary;
    const int fd = createTemporary(path, temporary, mode);
    if (fd < 0) {
        error = describe("creating a temporary file", errno);
        error += whatIsKept(path);
        return false;
    }
    // Each step runs only if the one before succeeded, and the descriptor is closed once on every
    // path. The fsync must precede the rename, or a power cut could leave the new name on
    // incomplete data.
    const char* failedStep = nullptr;
    if (!writeAll(fd, data)) {
        failedStep = "write";
    } else if (::fsync(fd) != 0) {
        failedStep = "fsync";
    }
    if (failedStep) {
        closeKeepingErrno(fd);
    } else if (::close(fd) != 0) {
        failedStep = "close";
    } else if (::rename(temporary.c_str(), path.c_str()) != 0) {
        failedStep = "rename";
    }
    if (failedStep) {
        // errno is turned into text first, because whatIsKept and unlink may both change it.
        error = describe(failedStep, errno);
        error += whatIsKept(path);
        ::unlink(temporary.c_str());
        return false;
    }
#ifdef __EMSCRIPTEN__
    // The page's files live in memory until copied to the browser's storage.
    web::persistData();
#endif
    // From here the rename has already happened, so false no longer means that the old file is
    // still there.
    if (!syncFolder(parentFolder(path))) {
        error = describe("syncing the folder", errno) +
                "; the new file is in place but may not survive a power cut";
        return false;
    }
    return true;
}

bool renameWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // These two errors mean the flag is not supported, and the code falls through to the check
    // below. Others, such as EEXIST, are final, with errno left for the caller.
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // File systems or C libraries without RENAME_NOREPLACE (the browser's): check first; the
    // store is written by one process.
    if (::access(to.c_str(), F_OK) == 0) {
        // Sets the same error the atomic rename gives, so callers can handle both ways alike.
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

FolderLock::FolderLock(const std::string& folder) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    // Waits until the other holder lets go; a signal only restarts the wait. On any other failure
    // fd_ becomes -1, which means that no lock is held.
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        ::close(fd_);
        fd_ = -1;
        return;
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace engine::posix
