#pragma once
// The few POSIX file steps the file utilities and the store share: reading a whole file, making
// folders, and replacing a file so that a crash leaves either the old or the new one.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::posix {

enum class ReadStatus { ok, missing, failed };

// The whole of a regular file of at most `maxBytes`. `error` says why on `failed` (a folder, a
// device, a file too large, an I/O error); a file that grows past the limit while read fails too.
ReadStatus readWholeFile(const std::string& path, std::string& contents, std::string& error, std::size_t maxBytes);

// False, with `error` naming the size, when the file at `path` is larger than `maxBytes`; true when
// it fits or cannot be sized (whoever opens it then says why). For readers that open files
// themselves (pictures, sounds).
bool fitsSizeLimit(const std::string& path, std::size_t maxBytes, std::string& error);

// What a path that is not a regular file is ("a folder", "a FIFO", "a device", "a socket",
// "something other than a file"), or "" when it is a regular file or does not exist.
std::string describeNonRegular(const std::string& path);

// Removes the files our own atomic replacement of `path` left behind when a process was killed
// mid-write ("NAME.tmp-PID-N" beside it, nothing else); the number removed.
int removeStaleTemporaries(const std::string& path);
// The same for every file of `folder` whose name ends in `extension` (".replay"): what a killed
// writer of any of them left.
int removeStaleTemporariesIn(const std::string& folder, std::string_view extension);

// Creates `folder` and any missing parents with `mode`; true when it exists as a folder afterwards.
bool makeFolders(const std::string& folder, unsigned mode, std::string& error);

// Writes `data` to a fresh temporary file beside `path`, syncs it, renames it over `path` and syncs
// the folder. On failure the temporary file is removed, `path` is untouched (unless only the folder
// sync failed) and `error` says which step failed, why, and which file is now in place. The new
// file gets `mode` (less the umask).
bool replaceFileAtomically(const std::string& path, std::string_view data, std::string& error, unsigned mode = 0600);

// Renames `from` to `to` unless `to` already exists; false with errno set otherwise (EEXIST when taken).
bool renameWithoutReplacing(const std::string& from, const std::string& to);

// An exclusive advisory lock on a folder, held while the object lives: processes that read, change
// and write a file in the folder take turns. held() is false (and nothing waits) when the folder
// cannot be opened; locking again in the same process while one is held would wait for ever.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine::posix
