#include "engine/platform/PosixFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine::posix {

namespace {

std::string describe(const char* step, int error) {
    return std::string(step) + ": " + std::strerror(error);
}

std::string parentFolder(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, std::string_view data) {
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
int createTemporary(const std::string& path, std::string& temporary) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

std::string tooLarge(std::size_t maxBytes) {
    return "it is larger than " + std::to_string(maxBytes) + " bytes";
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
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
        ::close(fd);
        return ReadStatus::failed;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        error = tooLarge(maxBytes);
        ::close(fd);
        return ReadStatus::failed;
    }
    contents.clear();
    contents.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = describe("read", errno);
            ::close(fd);
            return ReadStatus::failed;
        }
        contents.append(buffer, static_cast<size_t>(got));
        // The file may have grown since it was sized.
        if (contents.size() > maxBytes) {
            error = tooLarge(maxBytes);
            contents.clear();
            ::close(fd);
            return ReadStatus::failed;
        }
    }
    ::close(fd);
    return ReadStatus::ok;
}

bool makeFolders(const std::string& folder, unsigned mode, std::string& error) {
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
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = "it exists and is not a folder";
        return false;
    }
    return true;
}

bool replaceFileAtomically(const std::string& path, std::string_view data, std::string& error) {
    std::string temporary;
    const int fd = createTemporary(path, temporary);
    if (fd < 0) {
        error = describe("creating a temporary file", errno) + "; the previous file is kept";
        return false;
    }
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
        error = describe(failedStep, errno) + "; the previous file is kept";
        ::unlink(temporary.c_str());
        return false;
    }
    if (!syncFolder(parentFolder(path))) {
        error = describe("syncing the folder", errno) +
                "; the new file is in place but may not survive a power cut";
        return false;
    }
    return true;
}

bool renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without RENAME_NOREPLACE: check first; the store is written by one process.
    if (::access(to.c_str(), F_OK) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace engine::posix
