#pragma once
// The few POSIX file steps the file utilities and the store share: reading a whole file, making
// folders, and replacing a file so that a crash leaves either the old or the new one.

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace engine::posix {

enum class ReadStatus { ok, missing, failed };

// The whole of a regular file. `error` says why on `failed` (a folder, a device, an I/O error, a
// file larger than `maxBytes`).
ReadStatus readWholeFile(const std::string& path, std::string& contents, std::string& error,
                         std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Creates `folder` and any missing parents with `mode`; true when it exists as a folder afterwards.
bool makeFolders(const std::string& folder, unsigned mode, std::string& error);

// Writes `data` to a fresh temporary file beside `path`, syncs it, renames it over `path` and syncs
// the folder. On failure the temporary file is removed, `path` is untouched (unless only the folder
// sync failed) and `error` says which step failed, why, and which file is now in place.
bool replaceFileAtomically(const std::string& path, std::string_view data, std::string& error);

// Renames `from` to `to` unless `to` already exists; false with errno set otherwise (EEXIST when taken).
bool renameWithoutReplacing(const std::string& from, const std::string& to);

}  // namespace engine::posix
